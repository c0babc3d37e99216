// A panel that opens over play: it fades in over its seconds and takes no press until then,
// neither one that began before it opened nor one that began while it faded.
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

namespace ql::test {
namespace {

struct FadeInTest : UiFixture {
  Object* holder = nullptr;
  Tally* tally = nullptr;
  Object* panel = nullptr;
  CanvasGroup* group = nullptr;

  FadeInTest() {
    holder = &engine.CreateObject("Holder");
    tally = &holder->Add<Tally>();
    panel = &Place("Panel", {0, 0}, {1080, 1920});
    group = &panel->Add<CanvasGroup>();
    panel->Add<FadeIn>();
    Button& b = PlaceButton("Pay", {0, 0}, {400, 200}, panel);
    b.target = holder;
    b.operation = "Tally.Hit";
    panel->SetActive(false);
    Frame();
  }
  void FramesFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
  }
};

TEST_F(FadeInTest, FadesInAndIgnoresPressesUntilShown) {
  panel->SetActive(true);
  EXPECT_EQ(group->alpha, 0);
  Tap(Pixel({0, 0}));  // at once
  FramesFor(0.2f);
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_LT(group->alpha, 1);
  Tap(Pixel({0, 0}));  // still fading
  EXPECT_EQ(tally->hits, 0);
  FramesFor(0.3f);
  EXPECT_EQ(group->alpha, 1);
  Tap(Pixel({0, 0}));
  EXPECT_EQ(tally->hits, 1);
}

TEST_F(FadeInTest, APressThatBeganBeforeItOpenedOrWhileItFadedIsLost) {
  struct Case {
    const char* what;
    bool downBeforeOpening;
  } cases[] = {{"down before it opened", true}, {"down while it faded", false}};
  for (const Case& c : cases) {
    panel->SetActive(false);
    Frame();
    if (c.downBeforeOpening) Down(Pixel({0, 0}));
    panel->SetActive(true);
    if (!c.downBeforeOpening) Down(Pixel({0, 0}));
    FramesFor(0.7f);  // held past the fade
    Up(Pixel({0, 0}));
    EXPECT_EQ(tally->hits, 0) << c.what;
  }
}

TEST_F(FadeInTest, ADelayStaysTransparentAndKeepsTheTimeBeforeAPress) {
  FadeIn* fade = panel->Get<FadeIn>();
  fade->delay = 0.3f;
  panel->SetActive(true);
  FramesFor(0.25f);
  EXPECT_EQ(group->alpha, 0);  // the moment of loss shows through
  Tap(Pixel({0, 0}));
  FramesFor(0.1f);
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  FramesFor(0.15f);
  EXPECT_EQ(group->alpha, 1);  // shown and live at `seconds`, as without a delay
  Tap(Pixel({0, 0}));
  EXPECT_EQ(tally->hits, 1);
  fade->delay = 1;  // longer than the fade: it appears at once when it goes live
  panel->SetActive(false);
  Frame();
  panel->SetActive(true);
  FramesFor(0.4f);
  EXPECT_EQ(group->alpha, 0);
  FramesFor(0.2f);
  EXPECT_EQ(group->alpha, 1);
}

TEST_F(FadeInTest, EveryOpeningFadesAgain) {
  panel->SetActive(true);
  FramesFor(0.6f);
  panel->SetActive(false);
  Frame();
  panel->SetActive(true);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->interactable);
}

}  // namespace
}  // namespace ql::test
