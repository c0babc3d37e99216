// Bodies moved by Box2D: fixed steps, gravity, velocity, forces, teleports and the transform
// following the body.
#include "physics2d_test_support.h"

namespace ql::test {
namespace {

// Compares bodies moved by Box2D with results worked out by hand. The tests build an object, set
// its Rigidbody2D, run frames and read back the step count, the velocity or the transform. Frame
// time is scaled and cut into fixed steps of 0.02 s, so expected values follow from the number of
// steps and not of frames. Several tests set velocities or pushes before the first frame, when no
// body exists yet, and rely on the Rigidbody2D to keep them until one does.
struct StepCase {
  const char* name;
  std::vector<float> frames;  // seconds; each repeated `repeat` times
  int repeat;
  float timeScale;
  uint64_t steps;
};

class StepCount : public World2DTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepCount, FixedStepsFitTheScaledTime) {
  const StepCase& c = GetParam();
  engine.SetTimeScale(c.timeScale);
  // One length is used up before the next starts, so a case can put a long frame ahead of a short
  // one.
  for (float f : c.frames)
    for (int i = 0; i < c.repeat; ++i) engine.RunFrame(f);
  EXPECT_EQ(physics->stepCount(), c.steps);
}

// Sixty frames of 1/60 s make 1 s, or 50 steps; four of 0.01 s make 2; ten of 0.02 s at half speed
// make 0.1 s, or 5. A frame of 1 s would need 50 steps but stops at the cap. The short frame after
// it adds just one step, which shows that the rest was thrown away.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, StepCount,
    ::testing::Values(StepCase{"OneSecondOfSixtiethFrames", {kFrame}, 60, 1, 50},
                      StepCase{"ShortFramesAddUp", {0.01f}, 4, 1, 2}, StepCase{"HalfTimeScale", {0.02f}, 10, 0.5f, 5},
                      StepCase{"TimeScaleZeroRunsNone", {kFrame}, 60, 0, 0},
                      StepCase{"LongFrameIsCapped", {1.0f}, 1, 1, Physics2D::kMaxStepsPerFrame},
                      StepCase{"BacklogIsDroppedNotCarried", {1.0f, 0.02f}, 1, 1, Physics2D::kMaxStepsPerFrame + 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct FallCase {
  const char* name;
  float gravityScale;
  float mass;
  Vec2 size;
};

class Fall : public World2DTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(Fall, OneSecondUnderGravity) {
  const FallCase& c = GetParam();
  Object& o = Box("body", {0, 10}, c.size);
  auto& rb = o.Add<Rigidbody2D>();
  rb.gravityScale = c.gravityScale;
  rb.mass = c.mass;
  Run(1.0f);
  // With full gravity, 50 steps give a speed of 9.81 and a height near 4.997, where the exact
  // formula gives 5.095.
  const float g = 9.81f * c.gravityScale;
  EXPECT_NEAR(rb.velocity().y, -g, 0.01f);
  EXPECT_NEAR(rb.velocity().x, 0, 1e-5f);
  // Box2D integrates velocity first, so it is ahead of g t^2 / 2 by g h t / 2 (0.1 m).
  EXPECT_NEAR(o.position().y, 10 - g / 2, 0.15f);
  EXPECT_NEAR(o.position().x, 0, 1e-5f);
}

// The heavy, wide case fails if mass or box size leaks into the fall.
INSTANTIATE_TEST_SUITE_P(Physics2D, Fall,
                         ::testing::Values(FallCase{"NoGravity", 0, 1, {1, 1}}, FallCase{"FullGravity", 1, 1, {1, 1}},
                                           FallCase{"HeavyWideBodyFallsAlike", 1, 7, {4, 0.5f}},
                                           FallCase{"HalfGravity", 0.5f, 1, {1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PushCase {
  const char* name;
  bool impulse;
  float mass;
  Vec2 size;  // the body's mass must not depend on it
  bool beforeFirstStep;
};

class Push : public World2DTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Push, ReplacedVelocityThenOneStepOfPush) {
  const PushCase& c = GetParam();
  Object& o = Box("body", {0, 0}, c.size);
  auto& rb = o.Add<Rigidbody2D>();
  rb.gravityScale = 0;
  rb.mass = c.mass;
  const Vec2 push{10, -4};
  auto apply = [&] { c.impulse ? rb.AddImpulse(push) : rb.AddForce(push); };
  // A force acts for one step, an impulse all at once. With mass 2.5 the force adds (10, -4) *
  // 0.02 / 2.5 = (0.08, -0.032); with mass 4 the impulse adds (2.5, -1).
  const Vec2 share = c.impulse ? push / c.mass : push * Physics2D::kFixedStep / c.mass;

  // No frame has run yet, so both the velocity and the push must wait for the body and then act
  // together in its first step.
  if (c.beforeFirstStep) {
    rb.SetVelocity({2, 2});
    apply();
    engine.RunFrame(Physics2D::kFixedStep);
  } else {
    engine.RunFrame(Physics2D::kFixedStep);
    rb.SetVelocity({5, -5});
    rb.SetVelocity({2, 2});  // replaces, does not add
    engine.RunFrame(Physics2D::kFixedStep);
    EXPECT_NEAR(rb.velocity().x, 2, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, 2, 1e-5f);
    apply();
    engine.RunFrame(Physics2D::kFixedStep);
  }
  EXPECT_NEAR(rb.velocity().x, 2 + share.x, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, 2 + share.y, 1e-4f);
  engine.RunFrame(Physics2D::kFixedStep);  // a push lasts one step
  // For the force on mass 1, x must stay at 2.2; a force that was kept would make it 2.4.
  EXPECT_NEAR(rb.velocity().x, 2 + share.x, 1e-4f);
  EXPECT_NEAR(rb.velocity().y, 2 + share.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics2D, Push,
                         ::testing::Values(PushCase{"Force", false, 1, {1, 1}, false},
                                           PushCase{"ForceOnHeavyBigBox", false, 2.5f, {3, 2}, false},
                                           PushCase{"ForceOnTinyBox", false, 2.5f, {0.1f, 0.1f}, false},
                                           PushCase{"ForceBeforeTheBodyExists", false, 2, {1, 1}, true},
                                           PushCase{"Impulse", true, 4, {1, 1}, false},
                                           PushCase{"ImpulseBeforeTheBodyExists", true, 4, {1, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(World2DTest, SettingThePositionTeleportsTheBodyAndKeepsItsVelocity) {
  Object& o = Ball("ball", {0, 10}, 0.5f);
  auto& rb = o.Add<Rigidbody2D>();
  rb.SetVelocity({1, 0});
  Run(0.5f);
  // Taken before the move, since the step after it adds gravity to the vertical part.
  const Vec2 before = rb.velocity();
  o.SetPosition({-20, 40, 3});
  engine.RunFrame(Physics2D::kFixedStep);
  EXPECT_NEAR(o.position().x, -20 + before.x * Physics2D::kFixedStep, 1e-3f);
  // Gravity changes the velocity before the position is moved. The fall so far gives about -4.9
  // m/s, so the step uses about -5.1 and ends near y = 39.9.
  EXPECT_NEAR(o.position().y, 40 + (before.y - 9.81f * Physics2D::kFixedStep) * Physics2D::kFixedStep, 1e-3f);
  EXPECT_FLOAT_EQ(o.position().z, 3);  // z belongs to the object
  EXPECT_NEAR(rb.velocity().x, before.x, 1e-4f);
}

TEST_F(World2DTest, KinematicBodyMovesByItsVelocityOnly) {
  Object& k = Box("platform", {0, 0}, {4, 0.5f});
  auto& rb = k.Add<Rigidbody2D>();
  rb.isKinematic = true;
  rb.SetVelocity({1, 0});
  Object& ball = Ball("ball", {0, 2}, 0.25f);
  // The ball has 1.5 m to fall before it touches, which takes about 0.55 s, so it presses on the
  // platform for the rest of the second.
  ball.Add<Rigidbody2D>().mass = 50;  // lands on it and must not push it down
  Run(1.0f);
  EXPECT_NEAR(k.position().x, 1, 1e-3f);
  // Gravity scale is left at its default, so this also shows that gravity does not move a
  // kinematic body.
  EXPECT_NEAR(k.position().y, 0, 1e-6f);
  EXPECT_GT(ball.position().y, 0.25f);
}

struct SpinCase {
  const char* name;
  bool fixedRotation;
  float expectedDegrees;
};

class Spin : public World2DTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spin, RotationFollowsTheBody) {
  Object& o = Box("wheel", {0, 0}, {1, 1});
  auto& rb = o.Add<Rigidbody2D>();
  rb.gravityScale = 0;
  rb.fixedRotation = GetParam().fixedRotation;
  // Degrees per second: one second turns the free wheel by 90 degrees.
  rb.SetAngularVelocity(90);
  Run(1.0f);
  EXPECT_NEAR(o.eulerAngles().z, GetParam().expectedDegrees, 0.05f);
  // With fixed rotation the spin that was set must read back as zero, not just have no effect.
  EXPECT_NEAR(rb.angularVelocity(), GetParam().fixedRotation ? 0 : 90, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics2D, Spin, ::testing::Values(SpinCase{"Free", false, 90}, SpinCase{"Fixed", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(World2DTest, HiddenBodyStopsAndResumesWithItsVelocity) {
  Object& o = Ball("ball", {0, 0}, 0.5f);
  auto& rb = o.Add<Rigidbody2D>();
  rb.gravityScale = 0;
  rb.SetVelocity({3, 0});
  Run(0.5f);
  o.SetActive(false);
  const float hiddenAt = o.position().x;
  Run(0.5f);
  EXPECT_FLOAT_EQ(o.position().x, hiddenAt);
  // Hiding removes the Box2D body, so the velocity has to outlive it and be given to the next one.
  EXPECT_EQ(physics->world().box2d().GetBodyCount(), 0);
  o.SetActive(true);
  Run(0.5f);
  // Half a second at 3 m/s is 1.5 m. One step is 0.06 m, so the tolerance is too small to hide a
  // lost step.
  EXPECT_NEAR(o.position().x, hiddenAt + 1.5f, 0.05f);
}

}  // namespace
}  // namespace ql::test
