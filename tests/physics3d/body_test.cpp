// Rigidbody3D: gravity, pushes, teleports, adding one at run time, and bodies going with
// their objects.
#include "physics3d_test_support.h"

namespace ql::test {
namespace {

// The mass of 3 must not affect the fall, since gravity accelerates bodies of any mass alike.
TEST_F(World3DTest, OneSecondUnderGravity) {
  Object& ball = Sphere("ball", {0, 10, 0}, 0.5f);
  auto& rb = ball.Add<Rigidbody3D>();
  rb.mass = 3;
  Run(1.0f);
  // Frames last 1/60 s but physics advances in fixed steps, so 60 frames make 50 steps of 0.02 s.
  EXPECT_EQ(physics->stepCount(), 50u);
  EXPECT_NEAR(rb.velocity().y, -9.81f, 0.01f);
  // Stepping updates velocity before position, so the ball falls slightly further than the exact
  // 4.905, about 5.00. The tolerance allows for that.
  EXPECT_NEAR(ball.position().y, 10 - 9.81f / 2, 0.15f);
  EXPECT_NEAR(ball.position().x, 0, 1e-5f);
}

// A force acts over one step, while an impulse changes the velocity at once. Both are divided by
// the mass.
struct PushCase {
  const char* name;
  bool impulse;
  float mass;
};

class Push3D : public World3DTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Push3D, VelocityThenOneStepOfPush) {
  const PushCase& c = GetParam();
  Object& o = CreateCube(engine, "cube");
  auto& rb = o.Add<Rigidbody3D>();
  rb.mass = c.mass;
  physics->SetGravity({0, 0, 0});
  // Gives the world a step to make the body before its velocity is set.
  engine.RunFrame(Physics3D::kFixedStep);
  rb.SetVelocity({2, 2, 0});
  engine.RunFrame(Physics3D::kFixedStep);
  const Vec3 push{10, -4, 6};
  c.impulse ? rb.AddImpulse(push) : rb.AddForce(push);
  engine.RunFrame(Physics3D::kFixedStep);
  engine.RunFrame(Physics3D::kFixedStep);  // a push lasts one step
  // For the force row, 10 * 0.02 / 2 adds 0.1 to x, making 2.1. For the impulse row, 10 / 4 adds
  // 2.5, making 4.5. If the push lasted into the second frame, the share would double.
  const Vec3 share = c.impulse ? push / c.mass : push * Physics3D::kFixedStep / c.mass;
  EXPECT_NEAR(rb.velocity().x, 2 + share.x, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, 2 + share.y, 1e-4f);
  EXPECT_NEAR(rb.velocity().z, share.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics3D, Push3D,
                         ::testing::Values(PushCase{"Force", false, 2}, PushCase{"Impulse", true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Game code gives the cube its body during a frame, as a game does when a block is let go.
class LetGoAtFrame : public BehaviourOf<LetGoAtFrame> {
 public:
  uint64_t frame = 10;
  // Compares with equality, so the body is added in a single frame and not again on later ones.
  void OnUpdate() override {
    if (engine().time().frame == frame) object().Add<Rigidbody3D>();
  }
};

struct RestCase {
  const char* name;
  Vec3 startEuler;
};

class CubeLetGo : public World3DTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(CubeLetGo, FallsAndComesToRestOnTheBox) {
  Box("ground", {0, 0, 0}, {10, 1, 10});  // top at y = 0.5
  Object& cube = CreateCube(engine, "cube");
  cube.SetPosition({0, 3, 0});
  cube.SetEulerAngles(GetParam().startEuler);
  cube.Add<LetGoAtFrame>();
  // Stops short of the frame in which the body is added, so the next check sees the cube with its
  // collider only.
  Run(9 * kFrame);
  EXPECT_FLOAT_EQ(cube.position().y, 3) << "no body yet: the cube only follows its transform";
  Run(4.0f);
  ASSERT_NE(cube.Get<Rigidbody3D>(), nullptr);
  // The box's top at 0.5 plus half the cube's height gives 1.0, whichever face it lands on.
  EXPECT_NEAR(cube.position().y, 1.0f, 0.05f);
  EXPECT_LT(cube.Get<Rigidbody3D>()->velocity().Length(), 0.05f);
  // Resting on a face: one of its axes points straight up.
  const Quat r = cube.rotation();
  // A tumbling cube may settle on any face, so the largest vertical part among the three turned
  // axes is taken, ignoring sign. Above 0.99 means within about 8 degrees of vertical.
  float up = 0;
  for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) up = std::max(up, std::fabs(r.Rotate(axis).y));
  EXPECT_GT(up, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Physics3D, CubeLetGo,
                         ::testing::Values(RestCase{"Upright", {0, 0, 0}}, RestCase{"Tumbling", {35, 10, 25}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(World3DTest, SettingThePositionTeleportsTheBody) {
  Object& ball = Sphere("ball", {0, 10, 0}, 0.5f);
  auto& rb = ball.Add<Rigidbody3D>();
  Run(0.5f);
  // Kept from before the teleport, to show that a jump changes the position but not the velocity.
  const float speed = rb.velocity().y;
  ball.SetPosition({5, 40, -2});
  engine.RunFrame(Physics3D::kFixedStep);
  EXPECT_NEAR(ball.position().x, 5, 1e-4f);
  EXPECT_NEAR(ball.position().z, -2, 1e-4f);
  // One step after the jump, gravity is added to the speed first and the ball then moves by the
  // new speed. Falling at about 4.9, it speeds up to about 5.1 and drops about 0.1 below 40.
  EXPECT_NEAR(ball.position().y, 40 + (speed - 9.81f * Physics3D::kFixedStep) * Physics3D::kFixedStep, 1e-3f);
  EXPECT_NEAR(rb.velocity().y, speed - 9.81f * Physics3D::kFixedStep, 1e-3f);
}

TEST_F(World3DTest, KinematicBodyFollowsItsTransformAndPushes) {
  Object& pusher = Box("pusher", {-2, 0.5f, 0}, {1, 1, 1});
  pusher.Add<Rigidbody3D>().isKinematic = true;
  Box("ground", {0, -0.5f, 0}, {20, 1, 4});
  Object& ball = Sphere("ball", {0, 0.5f, 0}, 0.5f);
  ball.Add<Rigidbody3D>();
  Run(0.5f);
  // Sixty moves of 0.05 carry the pusher from -2 to 1, through the place where the ball rested.
  for (int i = 0; i < 60; ++i) {
    pusher.Translate({0.05f, 0, 0});
    engine.RunFrame(Physics3D::kFixedStep);
  }
  EXPECT_NEAR(pusher.position().x, 1, 1e-4f);
  EXPECT_NEAR(pusher.position().y, 0.5f, 1e-4f);
  // The front face ends at 1.5, so a ball of radius 0.5 touching it has its centre at 2. The bound
  // leaves a little slack.
  EXPECT_GT(ball.position().x, 1.9f);  // pushed ahead of the box's front face
}

// A pooled piece is reused: its spin is set on the live body, or kept while it is hidden and
// handed to the body made when it shows again.
TEST_F(World3DTest, SpinIsSetOnTheBodyOrKeptUntilItIsMade) {
  physics->SetGravity({0, 0, 0});
  Object& cube = CreateCube(engine, "cube");
  auto& rb = cube.Add<Rigidbody3D>();
  engine.RunFrame(Physics3D::kFixedStep);
  rb.SetAngularVelocity({0, 90, 0});
  engine.RunFrame(Physics3D::kFixedStep);
  EXPECT_NEAR(rb.angularVelocity().y, 90, 1e-3f);
  // Spin is in degrees per second: 90 over one 0.02 s step turns the cube by 1.8 degrees.
  EXPECT_NEAR(cube.eulerAngles().y, 90 * Physics3D::kFixedStep, 1e-2f);
  cube.SetActive(false);
  engine.RunFrame(Physics3D::kFixedStep);
  EXPECT_NEAR(rb.angularVelocity().y, 90, 1e-3f) << "a hidden body keeps its spin";
  // Set while the cube is hidden, so the value has to wait for the body made on showing.
  rb.SetAngularVelocity({0, 0, 0});
  cube.SetActive(true);
  const Vec3 before = cube.eulerAngles();
  // Ten steps: a leftover spin of 90 would turn the cube by 18 degrees, far beyond the tolerance.
  Run(0.2f, Physics3D::kFixedStep);
  EXPECT_NEAR(rb.angularVelocity().Length(), 0, 1e-5f);
  EXPECT_NEAR(cube.eulerAngles().y, before.y, 1e-4f);
}

// Three ways for an object to leave play. Each must take all of its physics along.
enum class Removal { Destroy, Hide, DisableComponents };

struct RemovalCase {
  const char* name;
  Removal how;
};

class BodiesGo3D : public World3DTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(BodiesGo3D, WithTheirObject) {
  std::vector<Object*> objects;
  objects.push_back(&Box("wall", {0, 0, 0}, {1, 1, 1}));
  objects.push_back(&Sphere("coin", {3, 0, 0}, 0.3f, true));
  Object& cube = CreateCube(engine, "cube");
  cube.Add<SphereCollider3D>().isTrigger = true;
  cube.Add<Rigidbody3D>();
  objects.push_back(&cube);
  Run(0.1f);
  // Three objects but four Bullet objects: the wall and the coin make one each, and the cube two,
  // because its trigger sphere needs an object apart from its solid body.
  EXPECT_EQ(BulletObjects(), 4u);
  for (Object* o : objects) {
    switch (GetParam().how) {
      case Removal::Destroy:
        engine.Destroy(*o);
        break;
      case Removal::Hide:
        o->SetActive(false);
        break;
      case Removal::DisableComponents:
        for (auto& c : o->components()) c->SetEnabled(false);
        break;
    }
  }
  // Gives the world frames in which to notice the removals before what is left is counted.
  Run(0.1f);
  EXPECT_EQ(BulletObjects(), 0u);
  // The layer's own records must go too, not just the Bullet objects they stand for.
  EXPECT_EQ(physics->world().recordCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics3D, BodiesGo3D,
                         ::testing::Values(RemovalCase{"Destroyed", Removal::Destroy},
                                           RemovalCase{"Hidden", Removal::Hide},
                                           RemovalCase{"ComponentsDisabled", Removal::DisableComponents}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ql::test
