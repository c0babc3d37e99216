/*
 * Holds the camera's conversions between world points and pixels to worked numbers, and the choice
 * of main camera to its order of preference. The conversions use the fixture's own camera, given a
 * projection, position and angles afresh in each case so that none carries over. Each case is then
 * run in both directions.
 */
#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace ql::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST_F(RenderFixture, ScreenAndWorldPointsConvertBothWays) {
  struct Case {
    const char* what;
    bool orthographic;
    Vec3 position, euler;
    Vec3 world;
    Vec3 pixel;  // z: depth along the camera's forward
  } cases[] = {
      {"2D centre", true, {0, 0, -10}, {}, {0, 0, 0}, {100, 200, 10}},
      {"2D offset", true, {0, 0, -10}, {}, {2, -1, 0}, {180, 160, 10}},
      {"2D camera moved", true, {3, 4, -10}, {}, {3, 5, 0}, {100, 240, 10}},
      {"2D camera rolled", true, {0, 0, -10}, {0, 0, 90}, {0, 1, 0}, {140, 200, 10}},
      // 60 degrees: at depth d the half height is d*tan(30), spanning 200 pixels.
      {"perspective centre", false, {0, 0, -5}, {}, {0, 0, 0}, {100, 200, 5}},
      {"perspective off axis",
       false,
       {0, 0, -5},
       {},
       {1, 1, 0},
       {100 + 200 / (5 * 0.57735f), 200 + 200 / (5 * 0.57735f), 5}},
      {"perspective turned", false, {0, 0, 0}, {0, 90, 0}, {7, 0, 0}, {100, 200, 7}},
  };
  for (const Case& c : cases) {
    camera->orthographic = c.orthographic;
    camera->object().SetPosition(c.position);
    camera->object().SetEulerAngles(c.euler);
    // Worked for "2D offset": at 40 pixels a unit, (2, -1) lands at 100 + 80 and 200 - 40. The
    // looser tolerance here is in pixels, the tighter one below in world units.
    ExpectNear(camera->WorldToScreenPoint(c.world), c.pixel, 0.05f, c.what);
    ExpectNear(camera->ScreenToWorldPoint(c.pixel), c.world, 1e-3f, c.what);
  }
}

TEST_F(RenderFixture, ConversionsFollowTheScreenSize) {
  screen.Resize(400, 800);
  // Twice the height over the same 10 units makes 80 pixels a unit, counted from the new centre at
  // 200.
  EXPECT_NEAR(camera->WorldToScreenPoint({1, 0, 0}).x, 200 + 80, 1e-3f);
}

TEST_F(RenderFixture, TheMainCameraIsTheTaggedOneElseTheFirst) {
  Object& other = engine.CreateObject("Other");
  auto& second = other.Add<Camera>();
  EXPECT_EQ(Camera::Main(engine), camera);
  camera->object().SetTag("Untagged");
  Object& tagged = engine.CreateObject("Tagged");
  tagged.SetTag("MainCamera");
  auto& third = tagged.Add<Camera>();
  // The tag wins although this camera was created last.
  EXPECT_EQ(Camera::Main(engine), &third);
  tagged.SetActive(false);
  EXPECT_EQ(Camera::Main(engine), camera) << "an inactive camera is not live";
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), &second);
}

}  // namespace
}  // namespace ql::test
