/*
 * Sets anchors, pivots and offsets on UiRects and compares ScreenRect with rectangles worked out
 * by hand, in pixels from the bottom-left corner. No frame runs between a change and the check, so
 * ScreenRect has to use the current screen, parents and safe area on each call.
 */
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

namespace ql::test {
namespace {

struct Layout {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// The same layouts on two screens: the reference size (scale 1) and a narrower, longer phone.
TEST_F(UiFixture, AnchorsPivotAndOffsetsPlaceRectsOnEveryScreen) {
  // For the top-left corner at scale 1, the pivot lands at (20, 1920 - 30) and the bottom edge 100
  // lower, at 1790. On the 540-wide screen the scale is 0.5: 1170 - 15 - 50 = 1105. A stretched
  // axis adds sizeDelta to the anchor span, so the bar is 1080 - 40 = 1040 wide.
  struct Case {
    Layout layout;
    int screenW, screenH;
    Rect expected;
  } cases[] = {
      {{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, 1080, 1920, {440, 910, 200, 100}},
      {{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}, 540, 1170, {220, 560, 100, 50}},
      {{"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}}, 1080, 1920, {20, 1790, 200, 100}},
      {{"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}}, 540, 1170, {10, 1105, 100, 50}},
      {{"bottom bar, stretched", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 150}}, 1080, 1920, {20, 0, 1040, 150}},
      {{"bottom bar, stretched", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 150}}, 540, 1170, {10, 0, 520, 75}},
      {{"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, 540, 1170, {0, 0, 540, 1170}},
  };
  Object& o = Place("Box", {}, {});
  auto& r = *o.Get<UiRect>();
  for (const Case& c : cases) {
    screen.Resize(c.screenW, c.screenH);
    r.anchorMin = c.layout.anchorMin;
    r.anchorMax = c.layout.anchorMax;
    r.pivot = c.layout.pivot;
    r.anchoredPosition = c.layout.anchoredPosition;
    r.sizeDelta = c.layout.sizeDelta;
    Rect got = r.ScreenRect();
    EXPECT_EQ(got, c.expected) << c.layout.what << " on " << c.screenW << "x" << c.screenH << ": got " << got.x << ","
                               << got.y << " " << got.width << "x" << got.height;
  }
}

TEST_F(UiFixture, NestedRectsAreLaidOutInTheirParentAndTheSafeArea) {
  screen.Resize(1080, 1920);
  Object& panel = Place("Panel", {0, 0}, {600, 400});  // 240..840 x 760..1160
  Object& child = Place("Close", {0, 0}, {100, 100}, &panel);
  auto& cr = *child.Get<UiRect>();
  cr.anchorMin = cr.anchorMax = {1, 1};
  cr.pivot = {1, 1};
  // The child's top-right corner sits on the panel's, (840, 1160), which puts its origin 100 lower
  // on both axes.
  EXPECT_EQ(cr.ScreenRect(), (Rect{740, 1060, 100, 100}));

  // An object between them without a rect passes its parent's rect through.
  Object& plain = engine.CreateObject("Group", &panel);
  child.SetParent(&plain, false);
  EXPECT_EQ(cr.ScreenRect(), (Rect{740, 1060, 100, 100}));

  // With fitSafeArea the canvas is the safe area: a notch of 100 pixels at the top.
  screen.SetSafeArea({0, 0, 1080, 1820});
  canvas->Get<Canvas>()->fitSafeArea = true;
  // The safe area's centre is at y 910 instead of 960, so the panel's bottom moves from 760 to
  // 710.
  EXPECT_EQ(panel.Get<UiRect>()->ScreenRect(), (Rect{240, 710, 600, 400}));
}

}  // namespace
}  // namespace ql::test
