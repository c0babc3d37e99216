// Contacts and object lifetime: nothing reaches an object being destroyed, callbacks may
// destroy and instantiate, and bodies go with their objects.
#include "physics2d_test_support.h"

namespace ql::test {
namespace {

// Checks how contact callbacks and object removal work together, in small scenes whose objects
// mostly carry a ContactCounter. The tests set up overlaps, remove objects from OnStart, from a
// contact callback or from the test body, run frames, and then compare what was heard or which
// Box2D bodies remain. They expect Destroy to mark an object as pending at once, so that contacts
// still waiting in the same step skip it. Counts about objects that may be gone are kept in
// locals, because their counters go with them.
class DestroySelfOnStart : public BehaviourOf<DestroySelfOnStart> {
 public:
  void OnStart() override { engine().Destroy(object()); }
};

TEST_F(World2DTest, ObjectDestroyedBeforeTheStepHearsNothingAndIsNotHeard) {
  // All three shapes sit at the origin, so distance cannot explain why nothing is heard of doomed.
  Object& zone = Box("zone", {0, 0}, {2, 2}, true);
  Object& doomed = Ball("doomed", {0, 0}, 0.5f);
  Counter(doomed).onContact = [](ContactCounter&, const Contact2D&) { ADD_FAILURE() << "doomed heard a contact"; };
  doomed.Add<DestroySelfOnStart>();
  Object& ball = Ball("ball", {0, 0}, 0.5f);
  ball.Add<Rigidbody2D>().gravityScale = 0;
  Run(0.1f);
  // Comparing the whole list catches a contact with doomed and also a second enter from the ball.
  EXPECT_EQ(Counter(zone).others, std::vector<std::string>{"ball"});
  EXPECT_EQ(engine.FindByName("doomed"), nullptr);
}

enum class Killer { ZoneKillsVisitors, VisitorKillsZone };

struct SameStepCase {
  const char* name;
  Killer killer;
};

class DestroyedInTheSameStep : public World2DTest, public ::testing::WithParamInterface<SameStepCase> {};

// Three visitors begin to touch one zone in the same step; the first callback destroys.
TEST_P(DestroyedInTheSameStep, LaterCallbacksDoNotReachTheDestroyed) {
  Object& zone = Box("zone", {0, 0}, {4, 4}, true);
  std::vector<Object*> visitors;
  // The centres are at x = -1, 0 and 1. With radius 0.3 the balls are 0.4 apart, so they touch the
  // zone (x from -2 to 2) but not each other, and every count below is about the zone.
  for (int i = 0; i < 3; ++i) visitors.push_back(&Ball("visitor" + std::to_string(i), {i - 1.0f, 0}, 0.3f));
  const bool zoneKills = GetParam().killer == Killer::ZoneKillsVisitors;
  int heardByZone = 0, heardByVisitors = 0;  // the objects are gone after the frame
  Counter(zone).onContact = [&](ContactCounter& self, const Contact2D&) {
    EXPECT_FALSE(self.object().pendingDestroy());
    ++heardByZone;
    if (zoneKills)
      for (Object* v : visitors) engine.Destroy(*v);
  };
  for (Object* v : visitors)
    Counter(*v).onContact = [&](ContactCounter& self, const Contact2D&) {
      EXPECT_FALSE(self.object().pendingDestroy());
      ++heardByVisitors;
      if (!zoneKills) engine.Destroy(zone);
    };
  // One frame of exactly one fixed step makes all three contacts begin together, which leaves two
  // still to be delivered when the first callback destroys.
  engine.RunFrame(Physics2D::kFixedStep);
  if (zoneKills) {
    // The zone's first callback marks all three visitors, so its other two contacts must be
    // dropped.
    EXPECT_EQ(heardByZone, 1);
    // The order within a pair is left open: the first visitor may hear the zone before the zone
    // hears it, or be destroyed before its turn.
    EXPECT_LE(heardByVisitors, 1);
  } else {
    EXPECT_LE(heardByZone, 1);
    EXPECT_EQ(heardByVisitors, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics2D, DestroyedInTheSameStep,
                         ::testing::Values(SameStepCase{"ZoneDestroysVisitors", Killer::ZoneKillsVisitors},
                                           SameStepCase{"VisitorDestroysZone", Killer::VisitorKillsZone}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fast ball touches the first zone in step one of a two-step frame and is destroyed there;
// in step two it would have reached the second zone.
TEST_F(World2DTest, DestroyedInAnEarlierStepOfTheFrameTakesNoFurtherPart) {
  // This zone covers y from -0.2 to 0.2 and the second from -0.7 to -0.5. Box2D updates contacts
  // before it moves bodies, so step one finds the ball at y = 0, and step two would find it at
  // -0.5, inside the second zone.
  Object& first = Box("first", {0, 0}, {1, 0.4f}, true);
  Object& second = Box("second", {0, -0.6f}, {1, 0.2f}, true);
  Object& ball = Ball("ball", {0, 0}, 0.1f);
  auto& rb = ball.Add<Rigidbody2D>();
  rb.gravityScale = 0;
  rb.SetVelocity({0, -25});  // half a metre per step
  Counter(ball).onContact = [&](ContactCounter& self, const Contact2D&) { engine.Destroy(self.object()); };
  engine.RunFrame(2 * Physics2D::kFixedStep);
  // Shows that the second step did run, so the zero for the second zone is not just a missing
  // step.
  EXPECT_EQ(physics->stepCount(), 2u);
  EXPECT_EQ(Counter(first).triggers, 1);
  EXPECT_EQ(Counter(second).triggers, 0);
}

// Coins are collected (destroyed) by the falling player, who leaves a spark (a new trigger)
// behind each; the sparks take part from the next step.
TEST_F(World2DTest, CallbacksMayDestroyAndInstantiate) {
  Object& spark = engine.CreateTemplate("spark");
  auto& sparkShape = spark.Add<CircleCollider2D>();
  sparkShape.isTrigger = true;
  sparkShape.radius = 0.3f;
  spark.Add<ContactCounter>();
  // The coins lie at y = 0 to -4. At the last one the player falls at about 9.9 m/s, or 0.2 m a
  // step, well under the 0.5 m at which the two touch, so no coin is jumped over.
  for (int i = 0; i < 5; ++i) Ball("coin", {0, -1.0f * i}, 0.2f, true).SetTag("coin");
  Object& player = Ball("player", {0, 1}, 0.3f);
  player.Add<Rigidbody2D>();
  Counter(player).onContact = [&](ContactCounter&, const Contact2D& c) {
    // The player hears the new sparks too. Without this check each spark would be destroyed and
    // replaced by another one.
    if (!c.other->CompareTag("coin")) return;
    engine.Instantiate(spark, c.other->position());
    engine.Destroy(*c.other);
  };
  Run(1.5f);
  EXPECT_EQ(engine.CountWithTag("coin"), 0u);
  std::vector<ContactCounter*> counters;
  engine.FindAll(counters);
  int sparks = 0;
  for (ContactCounter* c : counters) {
    if (c->object().name() != "spark") continue;
    ++sparks;
    EXPECT_EQ(c->others, std::vector<std::string>{"player"});
  }
  // The template has the same name and a counter, so it would make this six if FindAll returned
  // it.
  EXPECT_EQ(sparks, 5);
}

enum class Removal { Destroy, Hide, DisableComponents };

struct RemovalCase {
  const char* name;
  Removal how;
};

class BodiesGo : public World2DTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(BodiesGo, WithTheirObject) {
  std::vector<Object*> objects;
  objects.push_back(&Box("hazard", {0, 0}, {1, 1}));
  objects.push_back(&Box("zone", {3, 0}, {1, 1}, true));
  Object& mixed = Ball("mixed", {-3, 0}, 0.5f);
  mixed.Add<BoxCollider2D>().isTrigger = true;
  mixed.Add<Rigidbody2D>();
  objects.push_back(&mixed);
  // The parent has no collider of its own, so its case passes only if removal reaches the child's
  // body.
  Object& parent = engine.CreateObject("parent");
  engine.CreateObject("child", &parent).Add<CircleCollider2D>();
  objects.push_back(&parent);
  Run(0.1f);
  // Without this the zero at the end could pass with no body ever made.
  EXPECT_GT(physics->world().box2d().GetBodyCount(), 0);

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
        // Enabling is set per component, so the child's components have to be switched off one by
        // one.
        for (size_t i = 0; i < o->childCount(); ++i)
          for (auto& c : o->child(i)->components()) c->SetEnabled(false);
        break;
    }
  }
  Run(0.1f);
  EXPECT_EQ(physics->world().box2d().GetBodyCount(), 0);
  EXPECT_EQ(physics->world().recordCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics2D, BodiesGo,
                         ::testing::Values(RemovalCase{"Destroyed", Removal::Destroy},
                                           RemovalCase{"Hidden", Removal::Hide},
                                           RemovalCase{"ComponentsDisabled", Removal::DisableComponents}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ql::test
