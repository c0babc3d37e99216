/*
 * Checks how objects in a small parent and child tree keep their world and local transforms,
 * against places worked out by hand. The tests that need objects build them in an Engine of their
 * own, and several change a parent and then read a child, so a change that stops at the object it
 * was made on shows up as a wrong place or version. The two tables of changes run their rows in
 * order on shared objects, so a row's expected value can depend on the rows before it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/core.h"

namespace ql {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Transform, EulerAnglesRoundTrip) {
  // Angles are in degrees and must come back as the same triple, so 270 has to return as 270 and
  // not as the equal turn of -90.
  const Vec3 cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 270}, {30, 0, 0}, {0, 45, 0}, {10, 20, 30}, {80, 200, 5}};
  for (Vec3 d : cases) {
    SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
    ExpectNear(Quat::FromEuler(d).Euler(), d, 1e-2f);
  }
}

TEST(Transform, ZRotationTurnsCounterClockwise) {
  ExpectNear(Quat::FromEuler({0, 0, 90}).Rotate({1, 0, 0}), {0, 1, 0});
}

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
  Engine e;
  Object& p = e.CreateObject("p");
  Object& c = e.CreateObject("c", &p);
  c.SetLocalPosition({1, 0, 0});
  p.SetPosition({2, 3, 0});
  p.SetEulerAngles({0, 0, 90});
  p.SetLocalScale({2, 2, 2});
  // The child's (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and then moved by (2, 3, 0),
  // which gives (2, 5, 0). Moving before scaling or turning would end elsewhere.
  ExpectNear(c.position(), {2, 5, 0});
  // Setting a world position has to undo the parent's move, turn and scale to find the local one;
  // reading it back runs the path forward again.
  c.SetPosition({0, 0, 0});
  ExpectNear(c.position(), {0, 0, 0});
  ExpectNear(c.lossyScale(), {2, 2, 2});
}

// The world transform is cached: every way of changing a transform must reach the cached world
// place of the object and of everything below it.
TEST(Transform, EveryChangeReachesTheCachedWorldPlaceBelow) {
  Engine e;
  Object& root = e.CreateObject("root");
  Object& mid = e.CreateObject("mid", &root);
  Object& leaf = e.CreateObject("leaf", &mid);
  mid.SetLocalPosition({1, 0, 0});
  leaf.SetLocalPosition({1, 0, 0});
  // Each step works on what the earlier ones left, and leafAt is the leaf's world position after
  // it. With root at (0, 1, 0) and turned by 90 degrees, the leaf's distance of 2 along x becomes
  // 2 along y, so it stands at (0, 3, 0).
  struct Step {
    const char* what;
    std::function<void()> change;
    Vec3 leafAt;
  } steps[] = {
      {"read once", [] {}, {2, 0, 0}},
      {"root moved",
       [&] {
         root.SetPosition({0, 5, 0});
       },
       {2, 5, 0}},
      {"root local position",
       [&] {
         root.SetLocalPosition({0, 1, 0});
       },
       {2, 1, 0}},
      {"root turned",
       [&] {
         root.SetEulerAngles({0, 0, 90});
       },
       {0, 3, 0}},
      {"root turned back by Rotate",
       [&] {
         root.Rotate({0, 0, -90});
       },
       {2, 1, 0}},
      {"root scaled",
       [&] {
         root.SetLocalScale({2, 2, 2});
       },
       {4, 1, 0}},
      {"mid local rotation",
       [&] {
         // Mid itself stays at (2, 1, 0); only the leaf's offset of 1, doubled by root's scale,
         // turns to point along y, which gives (2, 3, 0).
         mid.SetLocalRotation(Quat::FromEuler({0, 0, 90}));
       },
       {2, 3, 0}},
      {"mid local euler",
       [&] {
         mid.SetLocalEulerAngles({0, 0, 0});
       },
       {4, 1, 0}},
      {"mid world rotation",
       [&] {
         mid.SetRotation(Quat::FromEuler({0, 0, 180}));
       },
       {0, 1, 0}},
      {"leaf reparented to root, keeping its place", [&] { leaf.SetParent(&root); }, {0, 1, 0}},
      {"mid moved: no longer the leaf's",
       [&] {
         mid.SetPosition({9, 9, 0});
       },
       {0, 1, 0}},
      {"leaf reparented without keeping its place", [&] { leaf.SetParent(nullptr, false); }, {0, 0, 0}},
  };
  for (const Step& s : steps) {
    s.change();
    ExpectNear(leaf.position(), s.leafAt);
    // The object's own origin must land where position() says, so both ways of reading the world
    // place are held to the same value.
    ExpectNear(leaf.TransformPoint({0, 0, 0}), s.leafAt);
    // Later steps build on this one and would fail with it, so the run stops here and names the
    // first step that went wrong.
    if (HasFailure()) FAIL() << s.what;
  }
}

TEST(Transform, TheVersionMovesWithTheWorldPlaceOnly) {
  Engine e;
  Object& p = e.CreateObject("p");
  Object& c = e.CreateObject("c", &p);
  uint64_t before = c.transformVersion();
  (void)c.position();
  p.SetName("renamed");
  EXPECT_EQ(c.transformVersion(), before);
  p.SetPosition({1, 0, 0});
  EXPECT_GT(c.transformVersion(), before);
}

// Bounds kept below an object stay kept when a behaviour sets what is already stored (a car
// held in its lane), but any other bit, a signed zero too, is a change.
TEST(Transform, SettingWhatIsStoredMovesNoVersion) {
  Engine e;
  Object& p = e.CreateObject("p");
  Object& c = e.CreateObject("c", &p);
  p.SetLocalPosition({1, 2, 0});
  p.SetLocalScale({2, 2, 1});
  p.SetLocalRotation(Quat::FromEuler({0, 0, 30}));
  c.SetLocalPosition({0, 0, 0});
  const struct {
    const char* what;
    std::function<void()> set;
    bool moves;
  } cases[] = {
      {"the same local position",
       [&] {
         p.SetLocalPosition({1, 2, 0});
       },
       false},
      {"a root's own world position", [&] { p.SetPosition(p.position()); }, false},
      {"the same local scale",
       [&] {
         p.SetLocalScale({2, 2, 1});
       },
       false},
      {"the same rotation as stored", [&] { c.SetLocalRotation(c.localRotation()); }, false},
      {"the child where it is", [&] { c.SetLocalPosition(c.localPosition()); }, false},
      {"a new place",
       [&] {
         p.SetLocalPosition({1, 2.5f, 0});
       },
       true},
      {"a zero of the other sign",
       [&] {
         // The two zeros compare equal as floats, so a setter that compared with == would skip
         // this change.
         c.SetLocalPosition({-0.0f, 0, 0});
       },
       true},
      {"a turn",
       [&] {
         p.Rotate({0, 0, 10});
       },
       true},
  };
  for (const auto& k : cases) {
    (void)c.position();
    // Taken after the position was read, so that nothing an earlier row left pending is counted to
    // this one.
    const uint64_t before = c.transformVersion();
    const Vec3 at = c.position();
    k.set();
    EXPECT_EQ(c.transformVersion() != before, k.moves) << k.what;
    if (!k.moves) {
      // Compared exactly, without a tolerance: a call that changes nothing may not shift the place
      // even by rounding.
      EXPECT_EQ(c.position(), at) << k.what;
    }
  }
}

TEST(Transform, ReparentingKeepsTheWorldPlace) {
  Engine e;
  Object& a = e.CreateObject("a");
  Object& b = e.CreateObject("b");
  Object& c = e.CreateObject("c");
  a.SetPosition({5, 0, 0});
  b.SetPosition({-3, 2, 0});
  b.SetEulerAngles({0, 0, 45});
  c.SetPosition({1, 1, 0});
  c.SetParent(&a);
  ExpectNear(c.position(), {1, 1, 0});
  // The local place is the world place seen from a: (1, 1, 0) less (5, 0, 0) is (-4, 1, 0).
  ExpectNear(c.localPosition(), {-4, 1, 0});
  c.SetParent(&b);
  ExpectNear(c.position(), {1, 1, 0});
  // Since b is turned by 45 degrees, the world angle stays 0 only if c takes on a local turn of
  // -45.
  ExpectNear(c.eulerAngles(), {0, 0, 0}, 1e-3f);
  EXPECT_EQ(b.childCount(), 1u);
  EXPECT_EQ(a.childCount(), 0u);
  EXPECT_EQ(b.child(0), &c);
  c.SetParent(nullptr);
  ExpectNear(c.position(), {1, 1, 0});
}

TEST(Transform, ReparentingUnderItsOwnChildIsRefused) {
  Engine e;
  Object& a = e.CreateObject("a");
  Object& b = e.CreateObject("b", &a);
  a.SetParent(&b);
  // Both links stay as they were. A loop of parents would have no root at which a walk upwards
  // could end.
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

}  // namespace
}  // namespace ql
