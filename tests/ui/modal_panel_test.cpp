// A modal panel (a CanvasGroup that blocksPresses) takes every press on it: controls under it get
// none, even while it fades in, and the game sees nothing of that gesture, press to release.
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

namespace ql::test {
namespace {

// What game code reads of the pointer, frame by frame.
struct PointerWatcher : BehaviourOf<PointerWatcher> {
  int presses = 0, releases = 0, heldFrames = 0, moves = 0;
  void OnUpdate() override {
    const Input* in = engine().System<Input>();
    presses += in->pointerPressed();
    releases += in->pointerReleased();
    heldFrames += in->pointerHeld();
    moves += in->touchPhase() == TouchPhase::Moved;
  }
};

struct ModalPanelTest : UiFixture {
  Tally* tally = nullptr;
  Button* under = nullptr;
  Object* panel = nullptr;
  Button* onPanel = nullptr;
  PointerWatcher* game = nullptr;

  ModalPanelTest() {
    Object& holder = engine.CreateObject("Holder");
    tally = &holder.Add<Tally>();
    under = &PlaceButton("Play", {0, 0}, {1000, 1800});  // a play-field control over the whole screen
    under->target = &holder;
    under->operation = "Tally.Hit";
    panel = &Place("Panel", {0, -400}, {1080, 800});  // the lower part of the screen
    auto& group = panel->Add<CanvasGroup>();
    group.blocksPresses = true;
    onPanel = &PlaceButton("Choice", {0, 0}, {300, 120}, panel);
    onPanel->target = &holder;
    onPanel->operation = "Tally.Changed";
    game = &engine.CreateObject("Game").Add<PointerWatcher>();
    Frame();
  }
};

TEST_F(ModalPanelTest, APressOnThePanelReachesNeitherTheControlUnderItNorTheGame) {
  const Vec2 dim = Pixel({300, -600});  // on the panel, off its control
  Down(dim);
  input->QueueMove(dim + Vec2{10, 0});
  Frame();
  Up(dim);
  EXPECT_EQ(tally->hits, 0);
  EXPECT_EQ(tally->changes, 0);
  EXPECT_EQ(game->presses + game->releases + game->heldFrames + game->moves, 0);
  // Its own control still works, and that gesture is not the game's either.
  Tap(Pixel({0, -400}));
  EXPECT_EQ(tally->changes, 1);
  EXPECT_EQ(game->presses + game->releases, 0);
  // Off the panel, the next gesture is the game's and the play control's again.
  Tap(Pixel({0, 400}));
  EXPECT_EQ(tally->hits, 1);
  EXPECT_EQ(game->presses, 1);
  EXPECT_EQ(game->releases, 1);
}

TEST_F(ModalPanelTest, ItBlocksWhileFadingInWhenItsOwnControlsAreNotLiveYet) {
  auto* group = panel->Get<CanvasGroup>();
  group->alpha = 0;
  group->interactable = false;
  Tap(Pixel({0, -400}));  // where its control will be
  Tap(Pixel({300, -600}));
  EXPECT_EQ(tally->hits + tally->changes, 0);
  EXPECT_EQ(game->presses, 0);
}

TEST_F(ModalPanelTest, AHiddenPanelBlocksNothing) {
  panel->SetActive(false);
  Frame();
  Tap(Pixel({300, -600}));
  EXPECT_EQ(tally->hits, 1);
  EXPECT_EQ(game->presses, 1);
}

}  // namespace
}  // namespace ql::test
