// Trigger enters in 3D: a ball among obstacles and coins that slide by their transforms.
#include <algorithm>

#include "physics3d_test_support.h"

namespace ql::test {
namespace {

// Counts trigger enters while objects are moved by their transforms, with frames one fixed step
// long. Strip slides obstacles past a ball, with the trigger on either side or both, and reads the
// counts from the TriggerCounter3D on each object. The later tests cover a handler that destroys
// and creates objects while it is being called, a collider switched off and on, and triggers whose
// objects have no listener at first.
enum class BallBody { None, Kinematic, DynamicOnFloor };

struct StripCase {
  const char* name;
  BallBody body;
  bool ballTrigger;
  bool obstaclesTrigger;
};

class Strip : public World3DTest, public ::testing::WithParamInterface<StripCase> {};

// Three obstacles slide across the ball's lane and back; each crossing is one enter.
TEST_P(Strip, EachCrossingEntersExactlyOnce) {
  const StripCase& c = GetParam();
  const bool onFloor = c.body == BallBody::DynamicOnFloor;
  // The obstacles are 0.9 high about y = 0.5, so their undersides stay 0.05 above the floor.
  if (onFloor) Box("floor", {0, -0.5f, 0}, {40, 1, 6});  // top at 0, below the obstacles
  Object& ball = Sphere("ball", {0, 0.5f, 0}, 0.5f, c.ballTrigger);
  if (c.body != BallBody::None) ball.Add<Rigidbody3D>().isKinematic = c.body == BallBody::Kinematic;
  std::vector<Object*> obstacles;
  for (int i = 0; i < 3; ++i) {
    Object& o = Box("obstacle" + std::to_string(i), {3.0f + 2 * i, 0.5f, 0}, {0.5f, 0.9f, 2}, c.obstaclesTrigger);
    obstacles.push_back(&o);
  }
  auto slide = [&](float dx) {
    // 120 frames of 0.1 take the obstacles 12 units, from x = 3, 5 and 7 to -9, -7 and -5, while a
    // ball off the floor drifts 1.2 the other way. Each obstacle passes right through the ball's
    // place, and the second slide brings it back to where it began.
    for (int frame = 0; frame < 120; ++frame) {
      for (Object* o : obstacles) o->Translate({dx, 0, 0});
      if (!onFloor) ball.Translate({dx * -0.1f, 0, 0});
      engine.RunFrame(Physics3D::kFixedStep);
    }
  };
  slide(-0.1f);
  EXPECT_EQ(Counter(ball).enters, 3);
  for (Object* o : obstacles) EXPECT_EQ(Counter(*o).enters, 1) << o->name();
  slide(0.1f);
  EXPECT_EQ(Counter(ball).enters, 6);
  for (Object* o : obstacles) EXPECT_EQ(Counter(*o).enters, 2) << o->name();
  if (onFloor) {
    // The floor and this ball are both solid, so their lasting contact is no trigger enter, and
    // the obstacles must pass without changing the ball's height.
    EXPECT_EQ(std::count(Counter(ball).others.begin(), Counter(ball).others.end(), "floor"), 0);
    EXPECT_NEAR(ball.position().y, 0.5f, 0.05f);
  }
}

// Each row makes at least one side a trigger, and the counts expected are the same whichever side
// it is.
INSTANTIATE_TEST_SUITE_P(Physics3D, Strip,
                         ::testing::Values(StripCase{"TransformMovedBallTriggerObstacles", BallBody::None, false, true},
                                           StripCase{"TransformMovedTriggerBallSolidObstacles", BallBody::None, true,
                                                     false},
                                           StripCase{"TriggersBothSides", BallBody::None, true, true},
                                           StripCase{"KinematicBall", BallBody::Kinematic, false, true},
                                           StripCase{"DynamicBallOnTheFloor", BallBody::DynamicOnFloor, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class DestroySelfOnStart : public BehaviourOf<DestroySelfOnStart> {
 public:
  void OnStart() override { engine().Destroy(object()); }
};

// The ball collects coins (destroys them) and drops a marker trigger in each one's place; a
// coin destroyed before the step is never heard.
TEST_F(World3DTest, CallbacksMayDestroyAndInstantiate) {
  Object& marker = engine.CreateTemplate("marker");
  marker.Add<SphereCollider3D>().isTrigger = true;
  marker.Add<TriggerCounter3D>();
  for (int i = 0; i < 4; ++i) Sphere("coin", {2.0f + 2 * i, 0, 0}, 0.3f, true).SetTag("coin");
  // Overlaps the ball's start, so it would be heard if OnStart did not destroy it before the first
  // step.
  Sphere("doomed", {0, 0, 0}, 0.3f, true).Add<DestroySelfOnStart>();
  Object& ball = Sphere("ball", {0, 0, 0}, 0.4f);
  Counter(ball).onEnter = [&](TriggerCounter3D& self, const Contact3D& c) {
    EXPECT_FALSE(self.object().pendingDestroy());
    // The ball also enters each marker it drops; without this return the marker would be destroyed
    // and replaced by another in its turn.
    if (!c.other->CompareTag("coin")) return;
    engine.Instantiate(marker, c.other->position());
    engine.Destroy(*c.other);
  };
  // 150 moves of 0.06 carry the ball to x = 9, clear of the last coin, whose far side is at 8.3.
  for (int i = 0; i < 150; ++i) {
    ball.Translate({0.06f, 0, 0});
    engine.RunFrame(Physics3D::kFixedStep);
  }
  EXPECT_EQ(engine.CountWithTag("coin"), 0u);
  std::vector<TriggerCounter3D*> counters;
  engine.FindAll(counters);
  int markers = 0;
  for (TriggerCounter3D* c : counters)
    if (c->object().name() == "marker") {
      ++markers;
      EXPECT_EQ(c->others, std::vector<std::string>{"ball"});
    }
  EXPECT_EQ(markers, 4);
  EXPECT_EQ(std::count(Counter(ball).others.begin(), Counter(ball).others.end(), "doomed"), 0);
}

TEST_F(World3DTest, DisabledTriggerReportsNothingUntilEnabled) {
  Object& gate = Box("gate", {0, 0, 0}, {1, 1, 1}, true);
  Object& runner = Sphere("runner", {-3, 0, 0}, 0.25f);
  auto pass = [&](float from, float to) {
    // Both ends are included, so 31 frames move the runner in steps of 0.2; it overlaps the gate
    // over 1.5 units and cannot jump past it.
    for (int i = 0; i <= 30; ++i) {
      runner.SetPosition({from + (to - from) * i / 30.0f, 0, 0});
      engine.RunFrame(Physics3D::kFixedStep);
    }
  };
  gate.Get<BoxCollider3D>()->SetEnabled(false);
  pass(-3, 3);
  EXPECT_EQ(Counter(runner).enters, 0);
  // The runner stands at x = 3, outside the gate, so switching the collider on causes no enter by
  // itself.
  gate.Get<BoxCollider3D>()->SetEnabled(true);
  pass(3, -3);
  EXPECT_EQ(Counter(runner).enters, 1);
  EXPECT_EQ(Counter(gate).enters, 1);
}

// Overlaps with a trigger that no object hears get no narrow phase; once one of them hears, the
// overlap under way is entered at the next step, once.
TEST_F(World3DTest, DeafTriggerPairsMeetNobodyUntilOneHears) {
  // Leaves out the TriggerCounter3D that Box objects carry, so nothing on these objects listens.
  auto deaf = [&](const std::string& name, Vec3 at, bool trigger) -> Object& {
    Object& o = engine.CreateObject(name);
    o.SetPosition(at);
    auto& c = o.Add<BoxCollider3D>();
    c.isTrigger = trigger;
    return o;
  };
  Object& zone = deaf("zone", {0, 0, 0}, true);
  deaf("wall", {0.5f, 0, 0}, false);
  deaf("other zone", {-0.5f, 0, 0}, true);
  Run(0.2f);
  EXPECT_EQ(physics->world().bullet().getDispatcher()->getNumManifolds(), 0);

  TriggerCounter3D& counter = zone.Add<TriggerCounter3D>();
  engine.RunFrame(Physics3D::kFixedStep);
  EXPECT_EQ(counter.enters, 2);
  std::sort(counter.others.begin(), counter.others.end());
  EXPECT_EQ(counter.others, (std::vector<std::string>{"other zone", "wall"}));
  Run(0.2f);
  EXPECT_EQ(counter.enters, 2) << "still the same overlaps";
}

}  // namespace
}  // namespace ql::test
