// The short cuts visibility takes for unrotated objects and cameras must answer exactly as the
// full arithmetic does: any difference would move a became-visible call by a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/render/camera_view.h"
#include "platform/render/corner_bounds.h"

namespace ql::test {
namespace {

// The corners one by one through TransformPoint, as bounds were made before the short cut.
Bounds ByTransformPoint(const Object& o, Vec3 lo, Vec3 hi, bool flat) {
  Bounds b = Bounds::At(o.TransformPoint(lo));
  for (int i = 1; i < (flat ? 4 : 8); ++i)
    b.Encapsulate(o.TransformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  return b;
}

TEST(FlatPaths, CornerBoundsAgreeWithEachCornerTransformed) {
  struct Case {
    Vec3 position, scale, euler;
  };
  const float big = std::numeric_limits<float>::max();
  const Case cases[] = {
      {{0.1f, -3.3f, 0}, {1, 1, 1}, {}},
      {{1e6f, 7.77f, -2}, {0.3f, 2.5f, 1}, {}},
      {{-0.25f, 0.5f, 0}, {-1, 1, 1}, {}},  // mirrored
      {{2, 2, 2}, {0, 1, 1}, {}},           // flattened to a line
      {{0, 0, 0}, {big, big, 1}, {}},       // corners overflow: the full arithmetic
      {{0.5f, 1.5f, 0}, {1.2f, 0.8f, 1}, {0, 0, 33}},
      {{-4, 3, 1}, {1, 1, 1}, {10, 20, 30}},
  };
  const Vec3 lo{-0.5f, -0.7f, -0.5f}, hi{0.5f, 0.3f, 0.5f};
  for (const Case& c : cases) {
    Engine e;
    Object& parent = e.CreateObject("parent");
    parent.SetPosition({0.3f, -0.1f, 0});
    Object& o = e.CreateObject("o");
    o.SetParent(&parent);
    o.SetPosition(c.position);
    o.SetLocalScale(c.scale);
    o.SetEulerAngles(c.euler);
    for (bool flat : {true, false}) {
      const Vec3 top = flat ? Vec3{hi.x, hi.y, 0} : hi, bottom = flat ? Vec3{lo.x, lo.y, 0} : lo;
      const Bounds want = ByTransformPoint(o, bottom, top, flat), got = CornerBounds(o, bottom, top, flat);
      for (int k = 0; k < 3; ++k) {
        const float w[2] = {(&want.min.x)[k], (&want.max.x)[k]}, g[2] = {(&got.min.x)[k], (&got.max.x)[k]};
        for (int j = 0; j < 2; ++j)
          EXPECT_TRUE(w[j] == g[j] || (std::isnan(w[j]) && std::isnan(g[j])))
              << "position " << c.position.x << " scale " << c.scale.x << " flat " << flat << " axis " << k;
      }
    }
  }
}

TEST(FlatPaths, AFlatCameraSeesWhatTheFullTestSees) {
  CameraView view;
  view.position = {0.4f, 10, -10};
  view.pixelsPerUnit = 40;
  view.halfWidth = 100;  // 2.5 units each side
  view.halfHeight = 200;
  ASSERT_TRUE(view.Flat());
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const Bounds boxes[] = {
      {{0, 9, 0}, {1, 11, 0}},                  // inside
      {{2.9f, 9, 0}, {3.5f, 11, 0}},            // touching the right edge from outside
      {{2.9f + 1e-6f, 9, 0}, {3.5f, 11, 0}},    // just past it
      {{-2.1f, 14.9f, 0}, {-2.0f, 15.0f, 0}},   // the top left corner
      {{-2.2f, 15.01f, 0}, {-2.0f, 16.0f, 0}},  // above it
      {{0, 9, -1e30f}, {0, 9, 1e30f}},          // any depth
      {{0, 9, 0}, {0, inf, 0}},                 // not finite: the full test
      {{nan, 9, 0}, {1, 11, 0}},
      {{0, 9, nan}, {1, 11, 0}},
      {{-1e38f, -1e38f, 0}, {1e38f, 1e38f, 0}},  // sums overflow: the full test
  };
  for (const Bounds& b : boxes) EXPECT_EQ(view.SeesFlat(b), view.SeesAny(b)) << b.min.x << " " << b.min.y;
  view.right = {0, 1, 0};
  view.up = {-1, 0, 0};
  EXPECT_FALSE(view.Flat()) << "a turned camera takes the full test";
}

}  // namespace
}  // namespace ql::test
