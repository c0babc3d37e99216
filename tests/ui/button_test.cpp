/*
 * Drives buttons with queued pointer events and counts what they call on a Tally. Down and Up each
 * queue one event and run a frame, so a tap takes two frames; the outcome is read from the
 * counters, from held() or from a panel's active state. A press normally needs a gesture that
 * begins and ends on the same reachable button, while actOnDown moves it to the start. The last
 * tests ask the UI where a bound button can be tapped, then tap there.
 */
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

namespace ql::test {
namespace {

struct ButtonTest : UiFixture {
  Object* holder = nullptr;
  Tally* tally = nullptr;
  Button* button = nullptr;

  ButtonTest() {
    holder = &engine.CreateObject("Holder");
    tally = &holder->Add<Tally>();
    button = &PlaceButton("Start", {0, 0}, {400, 200});
    button->target = holder;
    // The binding names a registered class and one of its operations; the call goes to that
    // component on the target object.
    button->operation = "Tally.Hit";
    Frame();
  }
};

TEST_F(ButtonTest, PressIsARelease_InsideAfterGoingDownInside) {
  // The button reaches 200 reference pixels to each side of the centre and 100 up and down. The
  // corner case therefore travels 380 across and still presses, while a point at y 150 is 50 past
  // the top edge.
  struct Case {
    const char* what;
    Vec2 down, up;
    int hits;
  } cases[] = {
      {"inside", {0, 0}, {0, 0}, 1},
      {"near the corner", {-190, 90}, {190, -90}, 1},
      {"outside", {300, 0}, {300, 0}, 0},
      {"down inside, up outside", {0, 0}, {0, 150}, 0},
      {"down outside, up inside", {0, 150}, {0, 0}, 0},
  };
  for (const Case& c : cases) {
    // The rows share one scene, so the count starts again for each.
    tally->hits = 0;
    Down(Pixel(c.down));
    Up(Pixel(c.up));
    EXPECT_EQ(tally->hits, c.hits) << c.what;
  }
}

TEST_F(ButtonTest, ActOnDownPressesAsThePointerGoesDownInside) {
  button->actOnDown = true;
  Down(Pixel({0, 0}));
  EXPECT_EQ(tally->hits, 1) << "acts in the frame the pointer goes down";
  Up(Pixel({0, 0}));
  EXPECT_EQ(tally->hits, 1) << "the release does not press again";
  Down(Pixel({300, 0}));
  Up(Pixel({0, 0}));
  EXPECT_EQ(tally->hits, 1) << "down outside";
  button->interactable = false;
  Down(Pixel({0, 0}));
  Up(Pixel({0, 0}));
  EXPECT_EQ(tally->hits, 1) << "not interactable";
}

TEST_F(ButtonTest, DownAndUpInTheSameFrameStillPress) {
  // Both events are queued before the one frame runs, unlike Tap, which gives each its own. A
  // button that looked only at the pointer's final state would miss this press.
  input->QueueDown(Pixel({0, 0}));
  input->QueueUp(Pixel({0, 0}));
  Frame();
  EXPECT_EQ(tally->hits, 1);
}

TEST_F(ButtonTest, HiddenDisabledOrFadedControlsTakeNoInput) {
  struct Case {
    const char* what;
    std::function<void()> hide, restore;
  } cases[] = {
      {"object hidden", [&] { button->object().SetActive(false); }, [&] { button->object().SetActive(true); }},
      {"parent hidden", [&] { canvas->SetActive(false); }, [&] { canvas->SetActive(true); }},
      {"not interactable", [&] { button->interactable = false; }, [&] { button->interactable = true; }},
      {"button disabled", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }},
  };
  // The group sits on the canvas, the button's parent, so its alpha and interactable flag reach
  // down to the button.
  auto& group = canvas->Add<CanvasGroup>();
  for (const Case& c : cases) {
    c.hide();
    Tap(Pixel({0, 0}));
    EXPECT_EQ(tally->hits, 0) << c.what;
    c.restore();
  }
  group.alpha = 0;
  Tap(Pixel({0, 0}));
  EXPECT_EQ(tally->hits, 0) << "group at alpha 0";
  group.alpha = 0.5f;
  group.interactable = false;
  Tap(Pixel({0, 0}));
  EXPECT_EQ(tally->hits, 0) << "group not interactable";
  group.interactable = true;
  // Alpha is still 0.5 here, so only the interactable flag has changed since the tap that was
  // ignored.
  Tap(Pixel({0, 0}));
  EXPECT_EQ(tally->hits, 1) << "a half-transparent group still takes input";
}

TEST_F(ButtonTest, HidingBetweenDownAndUpCancelsThePress) {
  Down(Pixel({0, 0}));
  button->object().SetActive(false);
  // This frame lets the UI see the button hidden while the pointer is down. By the release it is
  // visible again, but the gesture is already lost.
  Frame();
  button->object().SetActive(true);
  Up(Pixel({0, 0}));
  EXPECT_EQ(tally->hits, 0);
}

// The pressed look lasts exactly while a gesture that began on the button is held.
TEST_F(ButtonTest, HeldWhileAGestureThatBeganOnItLasts) {
  EXPECT_FALSE(button->held());
  Down(Pixel({0, 0}));
  EXPECT_TRUE(button->held());
  Up(Pixel({0, 0}));
  EXPECT_FALSE(button->held());
  Down(Pixel({300, 0}));  // began outside
  EXPECT_FALSE(button->held());
  Up(Pixel({300, 0}));
  Down(Pixel({0, 0}));
  button->object().SetActive(false);  // a gesture the button lost
  Frame();
  button->object().SetActive(true);
  // The pointer is still down and the button visible again, yet the lost gesture is not picked up
  // anew.
  Frame();
  EXPECT_FALSE(button->held());
  Up(Pixel({0, 0}));
}

TEST_F(ButtonTest, TopmostControlGetsThePress) {
  // Later in the hierarchy draws on top: a sibling made later, and a child over its parent.
  auto& cover = PlaceButton("Cover", {100, 0}, {400, 200});
  cover.target = holder;
  cover.operation = "Tally.Changed";
  Frame();
  // The first button spans x -200 to 200 and the cover -100 to 300, so 150 lies in both and -150
  // only in the first.
  Tap(Pixel({150, 0}));  // under both
  EXPECT_EQ(tally->changes, 1);
  EXPECT_EQ(tally->hits, 0);
  Tap(Pixel({-150, 0}));  // only under the first
  EXPECT_EQ(tally->hits, 1);

  auto& child = PlaceButton("Child", {-150, 0}, {50, 50}, &button->object());
  child.target = holder;
  child.operation = "Tally.Changed";
  Frame();
  // The child covers x -175 to -125 of its parent, so the same point that pressed the parent above
  // now goes to the child.
  Tap(Pixel({-150, 0}));
  EXPECT_EQ(tally->changes, 2);
  EXPECT_EQ(tally->hits, 1);

  // A canvas with a higher sorting order lies over the first whatever the creation order.
  auto& low = engine.CreateObject("LowCanvas");
  // Made last but sorted below the first canvas, so the tap at the same point still reaches the
  // child and not the new button.
  low.Add<Canvas>().sortingOrder = -1;
  auto& under = PlaceButton("Under", {-150, 0}, {50, 50}, &low);
  under.target = holder;
  under.operation = "Tally.Hit";
  Frame();
  Tap(Pixel({-150, 0}));
  EXPECT_EQ(tally->changes, 3);
}

TEST_F(ButtonTest, ShowHideAndToggleActOnTheTarget) {
  Object& panel = Place("Panel", {0, 500}, {300, 300});
  panel.SetActive(false);
  button->target = &panel;
  struct Step {
    const char* action;
    // The repeated show checks that it sets the state rather than flipping it; only toggle depends
    // on the state before.
    bool activeAfter;
  } steps[] = {{"show", true}, {"show", true}, {"hide", false}, {"toggle", true}, {"toggle", false}};
  for (const Step& s : steps) {
    button->action = s.action;
    Tap(Pixel({0, 0}));
    EXPECT_EQ(panel.activeSelf(), s.activeAfter) << s.action;
  }
}

TEST_F(ButtonTest, GameCodeStillSeesThePress) {
  struct TapWatcher : BehaviourOf<TapWatcher> {
    int presses = 0;
    void OnUpdate() override {
      // True in the frame the pointer goes down but not in the release frame, so a two-frame tap
      // counts once even though a button took it.
      if (engine().System<Input>()->pointerPressed()) ++presses;
    }
  };
  auto& w = engine.CreateObject("Game").Add<TapWatcher>();
  Frame();
  Tap(Pixel({0, 0}));
  EXPECT_EQ(tally->hits, 1);
  EXPECT_EQ(w.presses, 1);
}

TEST_F(ButtonTest, BadBindingsLogAndDoNothing) {
  const char* bindings[] = {"NoSuchClass.Hit", "Tally.NoSuchOp", "TallyHit", "Button.Press"};
  for (const char* b : bindings) {
    // Cleared for each binding, so the one expected line belongs to this tap.
    engine.log().Clear();
    button->operation = b;
    Tap(Pixel({0, 0}));
    EXPECT_EQ(engine.log().lines().size(), 1u) << b;
  }
  EXPECT_EQ(tally->hits, 0);
}

TEST_F(ButtonTest, WithoutATargetTheButtonCallsItsOwnObject) {
  auto& own = button->object().Add<Tally>();
  // With an empty target the binding is looked up on the button's own object, which is why a
  // second Tally was added there.
  button->target = ObjectRef();
  Tap(Pixel({0, 0}));
  EXPECT_EQ(own.hits, 1);
}

TEST_F(ButtonTest, FindControlCenterFindsLiveVisibleButtonsByBinding) {
  Object& panel = Place("Shop", {0, 600}, {300, 300});
  auto& opener = PlaceButton("Open", {200, -600}, {100, 100});
  opener.action = "show";
  opener.target = &panel;
  auto& closer = PlaceButton("Close", {0, 0}, {100, 100}, &panel);
  closer.action = "hide";
  closer.target = &panel;

  auto centre = ui->FindControlCenter(engine, "Tally.Hit");
  ASSERT_TRUE(centre);
  EXPECT_EQ(*centre, Pixel({0, 0}));
  // A button with an action is looked up by the action and its target's name, one with an
  // operation by the operation string.
  ASSERT_TRUE(ui->FindControlCenter(engine, "show:Shop"));
  EXPECT_EQ(*ui->FindControlCenter(engine, "show:Shop"), Pixel({200, -600}));
  EXPECT_EQ(*ui->FindControlCenter(engine, "hide:Shop"), Pixel({0, 600}));
  EXPECT_FALSE(ui->FindControlCenter(engine, "hide:Other"));
  EXPECT_FALSE(ui->FindControlCenter(engine, "Tally.Changed"));

  panel.SetActive(false);
  EXPECT_FALSE(ui->FindControlCenter(engine, "hide:Shop")) << "a hidden button is not found";
  button->interactable = false;
  EXPECT_FALSE(ui->FindControlCenter(engine, "Tally.Hit"));

  // Half off the right edge: the centre of the part on screen, so a tap there lands.
  opener.object().Get<UiRect>()->anchoredPosition = {1080 / 2, 0};
  // The canvas scale is 0.5, so the 100-wide button is 50 screen pixels wide and centred on x 540,
  // the right edge. The visible part runs from 515 to 540, with its centre at 527.5.
  auto edge = ui->FindControlCenter(engine, "show:Shop");
  ASSERT_TRUE(edge);
  EXPECT_FLOAT_EQ(edge->x, 540 - 12.5f);

  // Clicking where it says presses the button.
  auto at = *ui->FindControlCenter(engine, "show:Shop");
  Tap(at);
  EXPECT_TRUE(panel.activeSelf());
}

TEST_F(ButtonTest, FindControlCenterAvoidsControlsLyingOverTheButton) {
  // The cover spans x -50 to 250, which leaves only the strip from -200 to -50 of the button free.
  // The point returned has to lie in that strip.
  auto& cover = PlaceButton("Cover", {100, 0}, {300, 200});  // over the right three quarters
  cover.operation = "Tally.Changed";
  cover.target = holder;
  auto at = ui->FindControlCenter(engine, "Tally.Hit");
  ASSERT_TRUE(at);
  EXPECT_LT(at->x, Pixel({-50, 0}).x);
  Tap(*at);
  EXPECT_EQ(tally->hits, 1);
  // Now it spans x -200 to 400 and y -200 to 200, so no part of the button is left.
  cover.object().Get<UiRect>()->sizeDelta = {600, 400};
  EXPECT_FALSE(ui->FindControlCenter(engine, "Tally.Hit")) << "fully covered";
}

}  // namespace
}  // namespace ql::test
