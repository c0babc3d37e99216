// FitContent: the content under a rect too small for it is drawn smaller, by one factor for every
// size and offset, and presses and ScreenRect find it where it is drawn.
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

namespace ql::test {
namespace {

struct FitContentTest : UiFixture {
  Object* box = nullptr;
  FitContent* fit = nullptr;
  Object* child = nullptr;
  Tally* tally = nullptr;

  // A 1000 x 600 box at the screen's centre (half scale on this 540-wide screen) holding content
  // 1000 x 1200 tall: a button 400 x 200, its top 100 below the box's top.
  FitContentTest() {
    box = &Place("Box", {0, 0}, {1000, 600});
    fit = &box->Add<FitContent>();
    fit->size = {1000, 1200};
    Button& b = PlaceButton("Child", {0, -200}, {400, 200}, box);
    auto* r = b.object().Get<UiRect>();
    r->anchorMin = r->anchorMax = {0.5f, 1};
    child = &b.object();
    Object& holder = engine.CreateObject("Holder");
    tally = &holder.Add<Tally>();
    b.target = &holder;
    b.operation = "Tally.Hit";
  }
  const UiNode* NodeOf(const Object& o) {
    walk.Collect(engine, screen, nodes);
    for (const UiNode& n : nodes)
      if (n.object == &o) return &n;
    return nullptr;
  }
  CanvasWalk walk;
  std::vector<UiNode> nodes;
};

TEST_F(FitContentTest, TheFactorIsTheShortfallClampedToOneAndTheMinimum) {
  const Rect rect{0, 0, 500, 300};  // the box: 1000 x 600 reference pixels at half scale
  struct Case {
    Vec2 size;
    float minScale, expected;
  } cases[] = {
      {{1000, 1200}, 0.2f, 0.5f},  // too tall by half
      {{2000, 300}, 0.2f, 0.5f},   // too wide by half
      {{0, 1200}, 0.2f, 0.5f},     // the height alone
      {{800, 500}, 0.2f, 1},       // room enough: never larger
      {{1000, 6000}, 0.2f, 0.2f},  // far too tall: the minimum
  };
  for (const Case& c : cases) {
    fit->size = c.size;
    fit->minScale = c.minScale;
    EXPECT_FLOAT_EQ(fit->Factor(rect, 0.5f), c.expected) << c.size.x << " x " << c.size.y;
  }
}

TEST_F(FitContentTest, ContentIsLaidOutSmallerWhereItIsDrawnPressedAndMeasured) {
  // Half size: the button 200 x 100 reference pixels, its centre 100 below the box's top (+300).
  const Rect expected{270 - 50, 480 + 150 - 50 - 25, 100, 50};
  const UiNode* n = NodeOf(*child);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->rect, expected);
  EXPECT_FLOAT_EQ(n->scale, 0.25f) << "fonts and corners under it scale too";
  EXPECT_EQ(child->Get<UiRect>()->ScreenRect(), expected);
  Tap({270, 480 + 150 - 50});
  EXPECT_EQ(tally->hits, 1);
  Tap(Pixel({0, 300 - 200}));  // where it would be unfitted: nothing there
  EXPECT_EQ(tally->hits, 1);
  fit->SetEnabled(false);
  EXPECT_EQ(child->Get<UiRect>()->ScreenRect(), (Rect{270 - 100, 480 + 50 - 50, 200, 100}));
}

}  // namespace
}  // namespace ql::test
