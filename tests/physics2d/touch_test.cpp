// Trigger and collision callbacks: who hears them, and exactly once per beginning of a touch.
#include <cmath>

#include "physics2d_test_support.h"

namespace ql::test {
namespace {

// Collider shapes that Make can build. They let one sliding test cover different pairings of mover
// and zone.
enum class Shape { Box, Circle, Polygon, TwelveGon };  // twelve points make two fixtures

// One row of the pass test: the shape and trigger flag of the mover and of the zone. At least one
// of the two is a trigger in each row, since the test expects trigger enters and no collisions.
struct PassCase {
  const char* name;
  Shape moverShape;
  bool moverTrigger;
  Shape zoneShape;
  bool zoneTrigger;
  bool moverIsChild;  // moved by a parent that is itself moved by its transform
};

class TransformMovedPass : public World2DTest, public ::testing::WithParamInterface<PassCase> {
 protected:
  // Builds an object with a single collider of the given shape and no Rigidbody2D, so it moves
  // only when its transform is set. The collider is configured before the first frame runs.
  Object& Make(const std::string& name, Shape shape, bool trigger, Object* parent) {
    Object& o = engine.CreateObject(name, parent);
    switch (shape) {
      case Shape::Box:
        o.Add<BoxCollider2D>().isTrigger = trigger;
        break;
      case Shape::Circle:
        o.Add<CircleCollider2D>().isTrigger = trigger;
        break;
      case Shape::Polygon: {
        auto& p = o.Add<PolygonCollider2D>();
        p.points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}};
        p.isTrigger = trigger;
        break;
      }
      case Shape::TwelveGon: {
        auto& p = o.Add<PolygonCollider2D>();
        // Points on a circle of radius 1, 30 degrees apart and counter-clockwise: i = 0 gives (1,
        // 0) and i = 3 gives (0, 1). A Box2D polygon holds at most eight vertices by default, so
        // this outline has to be split.
        for (int i = 0; i < 12; ++i) p.points.push_back({std::cos(i * kPi / 6), std::sin(i * kPi / 6)});
        p.isTrigger = trigger;
        break;
      }
    }
    // Called for its effect, with the result dropped: the object must be listening before the
    // first step, or an early enter would go uncounted.
    Counter(o);
    return o;
  }
};

// The mover slides over the zone and back, by its transform, one step per frame.
TEST_P(TransformMovedPass, EntersOncePerOverlap) {
  const PassCase& c = GetParam();
  Object& zone = Make("zone", c.zoneShape, c.zoneTrigger, nullptr);
  // With a carrier the mover's own local position never changes, so the pass works only if a
  // parent's movement reaches the child's collider.
  Object* carrier = c.moverIsChild ? &engine.CreateObject("carrier") : nullptr;
  Object& mover = Make("mover", c.moverShape, c.moverTrigger, carrier);
  Object& driven = carrier ? *carrier : mover;
  // Moves in 40 equal parts, both ends included, which makes 41 frames. From -4 to 4 that is 0.2
  // per frame, reaching 0 at i = 20, so the mover spends several frames inside the zone instead of
  // jumping across it.
  auto slide = [&](float from, float to) {
    for (int i = 0; i <= 40; ++i) {
      driven.SetPosition({from + (to - from) * i / 40.0f, 0, 0});
      engine.RunFrame(Physics2D::kFixedStep);
    }
  };
  slide(-4, 4);
  EXPECT_EQ(Counter(mover).triggers, 1);
  EXPECT_EQ(Counter(zone).triggers, 1);
  slide(4, -4);
  // Counts add up over both passes, so 2 means one enter for each. In the OverASplitPolygon row
  // the zone has two fixtures, and crossing both must still count as one touch.
  EXPECT_EQ(Counter(mover).triggers, 2);
  EXPECT_EQ(Counter(zone).triggers, 2);
  EXPECT_EQ(Counter(zone).others, (std::vector<std::string>{"mover", "mover"}));
  // A pair with a trigger on just one side, as in TriggerOverSolid, is still reported as a trigger
  // and not as a collision.
  EXPECT_EQ(Counter(mover).collisions + Counter(zone).collisions, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, TransformMovedPass,
    ::testing::Values(PassCase{"TriggerBoxes", Shape::Box, true, Shape::Box, true, false},
                      PassCase{"TriggerOverSolid", Shape::Box, true, Shape::Box, false, false},
                      PassCase{"SolidOverTrigger", Shape::Circle, false, Shape::Box, true, false},
                      PassCase{"TriggerCircles", Shape::Circle, true, Shape::Circle, true, false},
                      PassCase{"PolygonOverCircle", Shape::Polygon, true, Shape::Circle, false, false},
                      PassCase{"OverASplitPolygon", Shape::Box, false, Shape::TwelveGon, true, false},
                      PassCase{"ChildOfAMovingParent", Shape::Box, true, Shape::Box, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The boxes overlap by half their width from the start, but neither is a trigger and neither has a
// Rigidbody2D, so neither object may hear anything.
TEST_F(World2DTest, TwoTransformMovedSolidsDoNotReport) {
  Object& a = Box("a", {0, 0}, {1, 1});
  Object& b = Box("b", {0.5f, 0}, {1, 1});
  Run(0.5f);
  EXPECT_EQ(Counter(a).collisions + Counter(a).triggers + Counter(b).collisions + Counter(b).triggers, 0);
}

// Which side of the pair is a trigger. One is enough to make the touch a trigger, so the three
// rows expect the same result.
struct FallThroughCase {
  const char* name;
  bool ballTrigger;
  bool zoneTrigger;
};

class DynamicThroughZone : public World2DTest, public ::testing::WithParamInterface<FallThroughCase> {};

TEST_P(DynamicThroughZone, BothHearOneTriggerAndTheBallFallsOn) {
  Object& zone = Box("zone", {0, 0}, {4, 1}, GetParam().zoneTrigger);
  Object& ball = Ball("ball", {0, 3}, 0.25f, GetParam().ballTrigger);
  ball.Add<Rigidbody2D>();
  // In 1.5 s of free fall the ball drops about 11 units, from y = 3 to about -8. It is then well
  // past the zone, whose underside is at -0.5, so the bound of -2 below leaves plenty of room.
  Run(1.5f);
  EXPECT_EQ(Counter(zone).triggers, 1);
  EXPECT_EQ(Counter(ball).triggers, 1);
  EXPECT_EQ(Counter(ball).others, std::vector<std::string>{"zone"});
  EXPECT_EQ(Counter(ball).collisions + Counter(zone).collisions, 0);
  EXPECT_LT(ball.position().y, -2);  // a trigger stops nothing
}

INSTANTIATE_TEST_SUITE_P(Physics2D, DynamicThroughZone,
                         ::testing::Values(FallThroughCase{"SolidBallTriggerZone", false, true},
                                           FallThroughCase{"TriggerBallSolidZone", true, false},
                                           FallThroughCase{"TriggerBallTriggerZone", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ground with and without a body of its own. A falling ball must land the same way on both.
struct LandingCase {
  const char* name;
  bool groundHasBody;
};

class Landing : public World2DTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, BallFallingOnABoxCollidesOnceAndRests) {
  Object& ground = Box("ground", {0, 0}, {6, 1});
  // Kinematic, so neither gravity nor the landing ball moves the ground, and the resting height is
  // the same in both rows.
  if (GetParam().groundHasBody) ground.Add<Rigidbody2D>().isKinematic = true;
  Object& ball = Ball("ball", {0, 3}, 0.5f);
  ball.Add<Rigidbody2D>();
  // The 2 unit drop takes about 0.64 s, which leaves more than two seconds at rest. A touch that
  // was reported again while it lasted would push the counts above 1.
  Run(3.0f);
  EXPECT_EQ(Counter(ball).collisions, 1);
  EXPECT_EQ(Counter(ground).collisions, 1);
  EXPECT_EQ(Counter(ball).triggers + Counter(ground).triggers, 0);
  // The ground's top is at 0.5 and the ball's radius is 0.5, so its centre rests at 1.0.
  EXPECT_NEAR(ball.position().y, 1.0f, 0.03f);
  EXPECT_NEAR(ball.Get<Rigidbody2D>()->velocity().y, 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Physics2D, Landing,
                         ::testing::Values(LandingCase{"OnTransformMovedBox", false},
                                           LandingCase{"OnKinematicBody", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both have long fallen asleep when the zone is moved onto the ball.
TEST_F(World2DTest, SleepingBodiesStillMeetWhenOneIsMoved) {
  Box("ground", {0, 0}, {20, 1});
  Object& ball = Ball("ball", {0, 1}, 0.5f);
  ball.Add<Rigidbody2D>();
  Object& zone = Box("zone", {5, 1.3f}, {1, 1}, true);  // clear of the ground
  Run(4.0f);
  // Checked before the move, so the single trigger counted below can only come from the move.
  ASSERT_EQ(Counter(ball).triggers, 0);
  // The zone now covers y from 0.8 to 1.8 and the resting ball 0.5 to 1.5, so they overlap
  // although the ball itself has not moved.
  zone.SetPosition({0, 1.3f, 0});
  Run(0.1f);
  EXPECT_EQ(Counter(ball).triggers, 1);
  EXPECT_EQ(Counter(zone).triggers, 1);
}

// Each listener must be given the collider on the far side of the touch, not its own. Comparing
// whole vectors also checks that each heard exactly one contact.
TEST_F(World2DTest, ContactNamesTheOtherCollider) {
  Object& zone = Box("zone", {0, 0}, {2, 2}, true);
  Object& probe = Ball("probe", {0, 0}, 0.5f);
  Collider2D* zoneCollider = zone.Get<Collider2D>();
  Collider2D* probeCollider = probe.Get<Collider2D>();
  std::vector<const Collider2D*> heardByZone, heardByProbe;
  Counter(zone).onContact = [&](ContactCounter&, const Contact2D& c) { heardByZone.push_back(c.otherCollider); };
  Counter(probe).onContact = [&](ContactCounter&, const Contact2D& c) { heardByProbe.push_back(c.otherCollider); };
  engine.RunFrame(Physics2D::kFixedStep);
  EXPECT_EQ(heardByZone, std::vector<const Collider2D*>{probeCollider});
  EXPECT_EQ(heardByProbe, std::vector<const Collider2D*>{zoneCollider});
}

// A player ball with its own trigger and a child "magnet" trigger: none of it touches itself.
TEST_F(World2DTest, PartsOfOneBodyNeverTouchEachOther) {
  Object& player = Ball("player", {0, 0}, 0.5f);
  // A second collider on the same object, so the player has a solid ball and a wider trigger
  // around it.
  auto& reach = player.Add<CircleCollider2D>();
  reach.radius = 1;
  reach.isTrigger = true;
  auto& rb = player.Add<Rigidbody2D>();
  // Without gravity the player stays at the origin, where the coin is placed later.
  rb.gravityScale = 0;
  Object& magnet = engine.CreateObject("magnet", &player);
  magnet.Add<BoxCollider2D>().isTrigger = true;
  Counter(magnet);
  Run(0.5f);
  EXPECT_EQ(Counter(player).triggers + Counter(player).collisions, 0);
  EXPECT_EQ(Counter(magnet).triggers + Counter(magnet).collisions, 0);
  // Added only after the player's own parts proved silent. At x = 0.2 with radius 0.1 it lies
  // wholly inside the ball and its reach.
  Object& coin = Ball("coin", {0.2f, 0}, 0.1f, true);
  Run(0.1f);
  // Enters are counted per collider touched, not per object: the player alone accounts for two of
  // the three.
  EXPECT_EQ(Counter(coin).triggers, 3);  // the ball, its reach and the magnet
}

// Two ways to take a collider out of play, which must look the same to listeners.
enum class SwitchOff { DisableCollider, HideObject };

struct SwitchCase {
  const char* name;
  SwitchOff how;
};

class SwitchedOff : public World2DTest, public ::testing::WithParamInterface<SwitchCase> {
 protected:
  // Applies the row's way of switching in both directions, so the test body is the same for both
  // rows.
  void Set(Object& o, bool on) {
    if (GetParam().how == SwitchOff::DisableCollider)
      o.Get<BoxCollider2D>()->SetEnabled(on);
    else
      o.SetActive(on);
  }
};

TEST_P(SwitchedOff, ReportsNothingUntilSwitchedOnAgain) {
  Object& gate = Box("gate", {0, 0}, {1, 1}, true);
  Object& runner = Ball("runner", {-3, 0}, 0.25f);
  // Moves the runner by 0.2 per frame over 31 frames, right through the gate at the origin.
  auto pass = [&](float from, float to) {
    for (int i = 0; i <= 30; ++i) {
      runner.SetPosition({from + (to - from) * i / 30.0f, 0, 0});
      engine.RunFrame(Physics2D::kFixedStep);
    }
  };
  Set(gate, false);
  pass(-3, 3);
  EXPECT_EQ(Counter(gate).triggers + Counter(runner).triggers, 0);

  // The runner stands at x = 3, clear of the gate, so switching on starts no touch by itself and
  // the next enter belongs to the pass back.
  Set(gate, true);
  pass(3, -3);
  EXPECT_EQ(Counter(gate).triggers, 1);
  EXPECT_EQ(Counter(runner).triggers, 1);

  // Switched off while overlapping and on again: a new beginning.
  runner.SetPosition({0, 0, 0});
  engine.RunFrame(Physics2D::kFixedStep);
  EXPECT_EQ(Counter(runner).triggers, 2);
  Set(gate, false);
  // This frame runs with the gate off, so the touch ends before the gate returns. The runner stays
  // at the origin throughout, and the third enter comes from the switch alone.
  engine.RunFrame(Physics2D::kFixedStep);
  Set(gate, true);
  engine.RunFrame(Physics2D::kFixedStep);
  EXPECT_EQ(Counter(runner).triggers, 3);
}

INSTANTIATE_TEST_SUITE_P(Physics2D, SwitchedOff,
                         ::testing::Values(SwitchCase{"DisabledCollider", SwitchOff::DisableCollider},
                                           SwitchCase{"HiddenObject", SwitchOff::HideObject}),
                         [](const auto& info) { return std::string(info.param.name); });

// A box given a sideways push on a floor slides about v² / (2 μ g), μ being the geometric mean
// of the two colliders' friction; a change made after the shapes were built still counts.
struct FrictionCase {
  // The slide column is the expected distance at a starting speed of 4. Friction 0.2 on both gives
  // about 4.08, 1 on both about 0.82, and 1 with 4 mixes to 2, giving about 0.41.
  const char* name;
  float box, floor;
  bool setAfterBuild;
  float slide;
};

class Friction : public World2DTest, public ::testing::WithParamInterface<FrictionCase> {};

TEST_P(Friction, SlideLengthFollowsTheMixedFriction) {
  const FrictionCase& c = GetParam();
  Object& floor = Box("floor", {0, 0}, {40, 1});
  Object& box = Box("box", {0, 0.75f}, {0.5f, 0.5f});
  auto& rb = box.Add<Rigidbody2D>();
  // Keeps the box from tipping over at high friction, so it slides flat as the formula assumes.
  rb.fixedRotation = true;
  if (!c.setAfterBuild) {
    box.Get<BoxCollider2D>()->friction = c.box;
    floor.Get<BoxCollider2D>()->friction = c.floor;
  }
  Run(0.5f);  // settled on the floor
  // By now the shapes have been simulated with their earlier friction, so this row passes only if
  // the new values reach them.
  if (c.setAfterBuild) {
    box.Get<BoxCollider2D>()->friction = c.box;
    floor.Get<BoxCollider2D>()->friction = c.floor;
  }
  float start = box.position().x;
  rb.SetVelocity({4, 0});
  // The slowest stop, at friction 0.2, takes 4 / (0.2 * 9.81), about 2.04 s, so the box is at rest
  // in each row before it is measured.
  Run(3.0f);
  EXPECT_NEAR(rb.velocity().x, 0, 1e-3f);
  // The tolerance is a share of the distance, 12 percent, so the short slides are held as tightly
  // as the long one.
  EXPECT_NEAR(box.position().x - start, c.slide, 0.12f * c.slide);
}

INSTANTIATE_TEST_SUITE_P(Physics2D, Friction,
                         ::testing::Values(FrictionCase{"Default", 0.2f, 0.2f, false, 16 / (2 * 0.2f * 9.81f)},
                                           FrictionCase{"BothOne", 1, 1, false, 16 / (2 * 9.81f)},
                                           FrictionCase{"MixedOneAndFour", 1, 4, false, 16 / (2 * 2 * 9.81f)},
                                           FrictionCase{"SetAfterBuild", 1, 1, true, 16 / (2 * 9.81f)}),
                         [](const auto& info) { return std::string(info.param.name); });

// A friction set below 0 at run time is held at 0 (Box2D would mix it into NaN): the box glides on.
TEST_F(World2DTest, NegativeFrictionIsHeldAtZero) {
  Object& floor = Box("floor", {0, 0}, {40, 1});
  Object& box = Box("box", {-10, 0.75f}, {0.5f, 0.5f});
  auto& rb = box.Add<Rigidbody2D>();
  rb.fixedRotation = true;
  Run(0.5f);
  // Mixed with the floor's 1, this would be the square root of -1.
  box.Get<BoxCollider2D>()->friction = -1;
  floor.Get<BoxCollider2D>()->friction = 1;
  rb.SetVelocity({4, 0});
  Run(1.0f);
  EXPECT_NEAR(rb.velocity().x, 4, 1e-3f);
  // Four units per second for one second takes the box from -10 to -6, still well inside the 40
  // wide floor.
  EXPECT_NEAR(box.position().x, -6, 0.1f);
}

}  // namespace
}  // namespace ql::test
