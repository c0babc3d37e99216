// Ray casts against the 3D colliders.
#include "physics3d_test_support.h"

namespace ql::test {
namespace {

// Checks what Physics3D::Raycast reports, through two value tables and one separate test. Ray
// casts one ray per row at a fixed box and trigger plate, then compares the object's name and the
// distance with the row. The test after it moves, makes and destroys objects between steps, and
// expects a ray to meet the world as it is at that moment. Reshape does the same for collider
// fields, asking with one ray before a change, straight after it and after more steps.
struct RayCase {
  const char* name;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  bool includeTriggers;
  const char* hits;  // nullptr: a miss
  float distance;
};

class Ray : public World3DTest, public ::testing::WithParamInterface<RayCase> {};

// A 4 x 1 x 2 box with its top at y = 0.5, and a trigger plate above its right end.
TEST_P(Ray, HitsTheNearestColliderOrMisses) {
  const RayCase& c = GetParam();
  Box("box", {0, 0, 0}, {4, 1, 2});
  // The plate spans y = 1.9 to 2.1, so a ray from y = 5 meets it after 2.9, or goes on to the box
  // at 4.5 when triggers are left out.
  Box("plate", {1.5f, 2, 0}, {1, 0.2f, 1}, true);
  Run(0.05f);
  RayHit hit;
  const bool got = physics->Raycast(c.origin, c.direction, c.maxDistance, &hit, c.includeTriggers);
  if (!c.hits) {
    EXPECT_FALSE(got) << "hit " << (hit.object ? hit.object->name() : "?");
    return;
  }
  ASSERT_TRUE(got);
  ASSERT_NE(hit.object, nullptr);
  EXPECT_EQ(hit.object->name(), c.hits);
  EXPECT_NEAR(hit.distance, c.distance, 0.5f);
  // Tighter than the check before it: an error between 0.05 and 0.5 fails here alone, which points
  // at margins and not at a wrong collider.
  EXPECT_NEAR(hit.distance, c.distance, 0.05f) << "within Bullet's margins";
}

// The box reaches x = 2 either way, so x = -1.9 hits and -2.2 misses, and a ray from x = -10 meets
// its side after 8. A reach of 4 stops short of the top at 4.5. A direction of length 3 must still
// give 4.5, not a third of it, and a zero direction must be a plain miss.
INSTANTIATE_TEST_SUITE_P(
    Physics3D, Ray,
    ::testing::Values(RayCase{"DownOnTheTop", {0, 5, 0}, {0, -1, 0}, 10, false, "box", 4.5f},
                      RayCase{"DirectionNeedNotBeUnit", {0, 5, 0}, {0, -3, 0}, 10, false, "box", 4.5f},
                      RayCase{"NearTheEnd", {-1.9f, 5, 0.9f}, {0, -1, 0}, 10, false, "box", 4.5f},
                      RayCase{"PastTheEnd", {-2.2f, 5, 0}, {0, -1, 0}, 10, false, nullptr, 0},
                      RayCase{"TooShort", {0, 5, 0}, {0, -1, 0}, 4, false, nullptr, 0},
                      RayCase{"SideOn", {-10, 0, 0}, {1, 0, 0}, 20, false, "box", 8},
                      RayCase{"ThroughATrigger", {1.5f, 5, 0}, {0, -1, 0}, 10, false, "box", 4.5f},
                      RayCase{"TriggerWhenAsked", {1.5f, 5, 0}, {0, -1, 0}, 10, true, "plate", 2.9f},
                      RayCase{"NoDirection", {0, 5, 0}, {0, 0, 0}, 10, false, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(World3DTest, RaySeesCollidersWhereTheirObjectsAreNow) {
  Object& box = Box("box", {0, 0, 0}, {1, 1, 1});
  Run(0.05f);
  box.SetPosition({10, 0, 0});  // moved after the last step
  RayHit hit;
  EXPECT_FALSE(physics->Raycast({0, 5, 0}, {0, -1, 0}, 10, &hit));
  ASSERT_TRUE(physics->Raycast({10, 5, 0}, {0, -1, 0}, 10, &hit));
  EXPECT_EQ(hit.object, &box);
  EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  Object& fresh = Box("fresh", {20, 0, 0}, {1, 1, 1});  // made this frame, before any step
  ASSERT_TRUE(physics->Raycast({20, 5, 0}, {0, -1, 0}, 10, &hit));
  EXPECT_EQ(hit.object, &fresh);
  engine.Destroy(fresh);  // being destroyed: no longer there
  EXPECT_FALSE(physics->Raycast({20, 5, 0}, {0, -1, 0}, 10, &hit));
}

// A collider's fields changed while its object stands still: the object's transform tells
// nothing, yet rays and steps must meet the new shape.
struct ReshapeCase {
  const char* name;
  bool sphere;  // a unit sphere, else a unit box, at the origin
  // May cast the collider to its concrete type, so it must agree with the sphere flag of its row.
  void (*change)(Collider3D& collider);
  float rayX;  // a ray straight down at this x
  bool hitsBefore, hitsAfter;
};

class Reshape : public World3DTest, public ::testing::WithParamInterface<ReshapeCase> {};

TEST_P(Reshape, StillObjectMeetsRaysWithItsNewShape) {
  const ReshapeCase& c = GetParam();
  Object& o = c.sphere ? Sphere("still", {0, 0, 0}, 0.5f) : Box("still", {0, 0, 0}, {1, 1, 1});
  Run(0.1f);
  // Asks for no hit details and leaves includeTriggers at its default, which BecomesTrigger needs
  // to leave triggers out.
  auto meets = [&] { return physics->Raycast({c.rayX, 5, 0}, {0, -1, 0}, 10, nullptr); };
  EXPECT_EQ(meets(), c.hitsBefore);
  c.change(*o.Get<Collider3D>());
  EXPECT_EQ(meets(), c.hitsAfter) << "at once";
  Run(0.1f);
  EXPECT_EQ(meets(), c.hitsAfter) << "after steps";
}

// The unit box reaches x = 0.5. A ray at 1.5 meets it only once it grows to reach 2 or its centre
// moves there, and one at 0.3 loses it when it shrinks to reach 0.1.
INSTANTIATE_TEST_SUITE_P(
    Physics3D, Reshape,
    ::testing::Values(ReshapeCase{"BoxGrows", false,
                                  [](Collider3D& b) {
                                    static_cast<BoxCollider3D&>(b).size = {4, 1, 1};
                                  },
                                  1.5f, false, true},
                      ReshapeCase{"BoxShrinks", false,
                                  [](Collider3D& b) {
                                    static_cast<BoxCollider3D&>(b).size = {0.2f, 1, 1};
                                  },
                                  0.3f, true, false},
                      ReshapeCase{"CentreMoves", false,
                                  [](Collider3D& b) {
                                    b.center = {1.5f, 0, 0};
                                  },
                                  1.5f, false, true},
                      ReshapeCase{"SphereGrows", true,
                                  [](Collider3D& s) { static_cast<SphereCollider3D&>(s).radius = 2; }, 1.5f, false,
                                  true},
                      ReshapeCase{"BecomesTrigger", false, [](Collider3D& b) { b.isTrigger = true; }, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ql::test
