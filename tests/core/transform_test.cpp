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
  ExpectNear(c.position(), {2, 5, 0});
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
    ExpectNear(leaf.TransformPoint({0, 0, 0}), s.leafAt);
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
  ExpectNear(c.localPosition(), {-4, 1, 0});
  c.SetParent(&b);
  ExpectNear(c.position(), {1, 1, 0});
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
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

}  // namespace
}  // namespace ql
