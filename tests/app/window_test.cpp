// The desktop window on a virtual display of the test's own, checked by what the screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/host/desktop_host.h"
#include "tests/app/virtual_display.h"
#include "tests/app/window_app.h"

namespace ql::test {
namespace {

// Each test has a display of its own and the app in a window on it; the app goes first.
class DesktopWindow : public ::testing::Test {
 protected:
  // False, with the reason in `why`, where Xvfb (or openbox) is not installed.
  bool StartDisplay(int width, int height, bool windowManager) {
    display = VirtualDisplay::Start(width, height, windowManager, &why);
    return display != nullptr;
  }
  bool OpenApp() {
    app = WindowApp::Open(*display, &why);
    return app != nullptr;
  }
  std::string why;
  std::unique_ptr<VirtualDisplay> display;
  std::unique_ptr<WindowApp> app;
};

bool Yellow(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }

// The hub, on the screen's side: boot skipped, three frames run.
void OpenHub(WindowApp& app) {
  app.Script("call preloader.loadScene\n");
  app.Frames(3);
}

void PressKey(SDL_Keycode key) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.sym = key;
  SDL_PushEvent(&ev);
}

// Any window shape: the portrait picture whole and centred, black bars beside it, and a tap on a
// control seen on the screen presses that control.
TEST_F(DesktopWindow, PortraitPictureWholeAndCentredInAnyWindow) {
  if (!StartDisplay(2000, 1200, false)) GTEST_SKIP() << why;
  ASSERT_TRUE(OpenApp()) << why;
  OpenHub(*app);
  ASSERT_EQ(app->Get("scene").Json(), "1");

  struct Shape {
    int width, height;
  } shapes[] = {{330, 1000}, {450, 975}, {768, 1024}, {915, 412}, {1280, 800}, {1920, 1080}};
  for (const Shape& s : shapes) {
    std::string what = std::to_string(s.width) + "x" + std::to_string(s.height);
    SCOPED_TRACE(what);
    ASSERT_TRUE(app->Resize(s.width, s.height));
    app->Frames(3);
    Picture shot = app->Shot();
    ASSERT_EQ(shot.width, s.width);
    shot.SavePng(PictureFolder() + "/hub-" + what + ".png");
    PictureBox box = PortraitPicture(s.width, s.height);
    ASSERT_EQ(app->frame().picture(), box);

    // The bars are black from top to bottom, and the picture reaches both of its edges.
    int barPixelsLit = 0;
    for (int y = 0; y < s.height; y += 3)
      for (int x = 0; x < s.width; ++x)
        if ((x < box.x || x >= box.x + box.width) && !shot.At(x, y).black()) ++barPixelsLit;
    EXPECT_EQ(barPixelsLit, 0);
    Rgb background = shot.At(box.x + 1, box.height / 2);
    EXPECT_FALSE(background.black());
    EXPECT_EQ(shot.At(box.x + box.width - 2, box.height / 2), background);

    // The title (the first band of yellow rows from the top) is drawn whole, centred in the picture.
    int left = s.width, right = -1;
    for (int y = 0; y < s.height; ++y) {
      bool ink = false;
      for (int x = 0; x < s.width; ++x)
        if (Yellow(shot.At(x, y))) {
          ink = true;
          left = std::min(left, x);
          right = std::max(right, x);
        }
      if (!ink && right >= 0) break;
    }
    ASSERT_GE(right, 0) << "no title";
    EXPECT_GT(left, box.x);
    EXPECT_LT(right, box.x + box.width - 1);
    EXPECT_GT(right - left, box.width / 4);
    EXPECT_NEAR((left + right) / 2.0, box.x + box.width / 2.0, 3 + box.width / 100.0);

    // The Settings button is where the layout has it, and a tap there opens its panel.
    std::optional<SDL_Point> settings = app->ControlAt("show:SettingsPanel");
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings->x > box.x && settings->x < box.x + box.width);
    EXPECT_NE(shot.At(settings->x, settings->y), background);
    app->Tap(*settings);
    EXPECT_EQ(app->Get("count.SoundVibrate").Json(), "1");
    PressKey(SDLK_ESCAPE);
    app->Frames(2);
    EXPECT_EQ(app->Get("count.SoundVibrate").Json(), "0");

    // A press on a bar is off the phone's screen.
    if (box.x > 0) {
      app->PushMouse(SDL_MOUSEBUTTONDOWN, {box.x / 2, s.height / 2}, SDL_BUTTON_LMASK);
      app->Frames(1);
      EXPECT_FALSE(app->runtime().input().pointerPressed());
      app->PushMouse(SDL_MOUSEBUTTONUP, {box.x / 2, s.height / 2}, 0);
      app->Frames(1);
    }
  }
}

// The first window and its title bar fit the screen, in the phone's shape: shrunk on a small
// screen, the default size where that fits.
TEST_F(DesktopWindow, FirstWindowFitsTheScreenWithItsFrame) {
  struct Screen {
    int width, height;
  } screens[] = {{1366, 768}, {1920, 1080}, {800, 600}};
  for (const Screen& s : screens) {
    std::string what = std::to_string(s.width) + "x" + std::to_string(s.height);
    SCOPED_TRACE(what);
    app.reset();
    if (!StartDisplay(s.width, s.height, true)) GTEST_SKIP() << why;
    ASSERT_TRUE(OpenApp()) << why;
    OpenHub(*app);
    SDL_Rect frame = app->FrameOnScreen();
    int w = 0, h = 0;
    SDL_GetWindowSize(app->window(), &w, &h);
    EXPECT_GT(frame.h, h) << "no title bar";
    EXPECT_GE(frame.x, 0);
    EXPECT_GE(frame.y, 0);
    EXPECT_LE(frame.x + frame.w, s.width);
    EXPECT_LE(frame.y + frame.h, s.height);
    EXPECT_NEAR(static_cast<double>(w) / h, 450.0 / 975, 0.005);
    if (s.height >= 1080) {
      EXPECT_EQ(w, 450);
      EXPECT_EQ(h, 975);
    } else {
      EXPECT_GE(frame.y + frame.h, s.height - 1) << "shrunk more than the screen needs";
    }
    // The hub's lowest buttons are inside the window.
    std::optional<SDL_Point> share = app->ControlAt("show:SharePanel");
    ASSERT_TRUE(share);
    EXPECT_GT(share->y, 0);
    EXPECT_LT(share->y, h);
    display->Capture(0, 0, s.width, s.height).SavePng(PictureFolder() + "/first-window-" + what + ".png");
  }
}

// A press ends when the window can no longer see its release, and motion with no button down
// is never a drag: in Balloon the mouse moving afterwards leaves the balloon where it is.
TEST_F(DesktopWindow, APressEndsWhenTheWindowLosesSightOfIt) {
  if (!StartDisplay(1920, 1080, true)) GTEST_SKIP() << why;
  ASSERT_TRUE(OpenApp()) << why;
  OpenHub(*app);
  std::optional<SDL_Point> balloon = app->ControlAt("Menu.Balloon");
  ASSERT_TRUE(balloon);
  app->Tap(*balloon);
  app->Frames(10);
  std::optional<SDL_Point> start = app->ControlAt("Balloon.TapToStart");
  ASSERT_TRUE(start);
  app->Tap(*start);
  app->Frames(2);
  PictureBox box = app->frame().picture();
  const SDL_Point middle{box.x + box.width / 2, box.height * 2 / 3}, aside{box.x + box.width * 5 / 6, middle.y};
  auto balloonX = [&] { return app->Get("Balloon.self.position.x").number(); };
  Engine& engine = app->runtime().engine();

  unsigned long other = 0;
  struct Case {
    const char* what;
    std::function<void()> lose, regain;
  } cases[] = {
      {"minimised", [&] { SDL_MinimizeWindow(app->window()); }, [&] { SDL_RestoreWindow(app->window()); }},
      {"another window takes the focus",
       [&] {
         other = display->OpenWindow(0, 0, 40, 40, true, {200, 200, 200});
       },
       [&] { display->CloseWindow(other); }},
      {"the pointer leaves the window", [&] { display->MovePointer(2, 2); }, [] {}},
      {"motion without the button", [&] { app->PushMouse(SDL_MOUSEMOTION, aside, 0); }, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The real pointer rests inside the window, as it does under a finger; it comes from outside,
    // so the window hears it enter even where the last case left it.
    SDL_Point at = app->ScreenPoint(middle);
    display->MovePointer(2, 2);
    display->MovePointer(at.x, at.y);
    ASSERT_TRUE(app->HandleEventsUntil([&] { return SDL_GetMouseFocus() == app->window(); }));
    app->PushMouse(SDL_MOUSEBUTTONDOWN, middle, SDL_BUTTON_LMASK);
    app->Frames(1);
    ASSERT_TRUE(app->runtime().input().pointerHeld());

    c.lose();
    EXPECT_TRUE(app->HandleEventsUntil([&] { return !app->frame().touchHeld(); }));
    c.regain();
    ASSERT_TRUE(app->HandleEventsUntil([&] { return !engine.paused(); }));
    app->Frames(1);
    EXPECT_FALSE(app->runtime().input().pointerHeld());
    double x = balloonX();
    app->PushMouse(SDL_MOUSEMOTION, aside, 0);
    app->Frames(3);
    EXPECT_EQ(balloonX(), x);
    EXPECT_FALSE(app->runtime().input().pointerHeld());
  }
}

// Paused, the window is drawn again where another window passed over it, without a frame.
TEST_F(DesktopWindow, PausedWindowRepaintsWhereAnotherWindowPassed) {
  if (!StartDisplay(1920, 1080, true)) GTEST_SKIP() << why;
  ASSERT_TRUE(OpenApp()) << why;
  OpenHub(*app);
  Picture before = app->Shot();
  Engine& engine = app->runtime().engine();

  // Another program takes the focus: the app is paused and runs no frame.
  unsigned long focus = display->OpenWindow(0, 0, 40, 40, true, {200, 200, 200});
  ASSERT_TRUE(app->HandleEventsUntil([&] { return engine.paused(); }));
  const uint64_t frame = engine.time().frame;
  ASSERT_EQ(app->Shot(), before);

  SDL_Rect f = app->FrameOnScreen();
  unsigned long cover = display->OpenWindow(f.x, f.y + f.h / 3, f.w, f.h / 3, false, {255, 0, 255});
  app->HandleEventsUntil([] { return false; }, 100);
  app->Shot().SavePng(PictureFolder() + "/paused-covered.png");
  display->CloseWindow(cover);
  bool repainted = app->HandleEventsUntil([&] { return app->Shot() == before; });
  app->Shot().SavePng(PictureFolder() + "/paused-uncovered.png");
  EXPECT_TRUE(repainted);
  EXPECT_EQ(engine.time().frame, frame);
  EXPECT_TRUE(engine.paused());
  display->CloseWindow(focus);
}

// Nothing is drawn while nothing on screen changes (the hub, an open panel at rest); a change
// is drawn at once, and the still picture stays on the screen.
TEST_F(DesktopWindow, StillPicturesAreNotDrawnAgain) {
  if (!StartDisplay(1920, 1080, false)) GTEST_SKIP() << why;
  ASSERT_TRUE(OpenApp()) << why;
  OpenHub(*app);
  const WindowFrame& frame = app->frame();
  // The banner comes from the ad network's thread within a second and a half of real time.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!app->runtime().ads().banner().shown && std::chrono::steady_clock::now() < until) {
    app->Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(app->runtime().ads().banner().shown);
  // The hub's entrance: wait for a second of frames drawing nothing.
  auto settle = [&] {
    int still = 0;
    for (int k = 0; k < 1200 && still < 60; ++k) {
      uint64_t drawn = frame.presents();
      app->Frames(1);
      still = frame.presents() == drawn ? still + 1 : 0;
    }
    return still >= 60;
  };
  struct Step {
    const char* what;
    std::function<void()> act;
  } steps[] = {
      {"the hub", nullptr},
      {"the settings panel open", [&] { app->Tap(*app->ControlAt("show:SettingsPanel")); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    uint64_t drawn = frame.presents();
    if (s.act) {
      s.act();
      EXPECT_GT(frame.presents(), drawn) << "a change is drawn";
    }
    ASSERT_TRUE(settle());
    Picture still = app->Shot();
    drawn = frame.presents();
    app->Frames(120);
    EXPECT_EQ(frame.presents(), drawn);
    EXPECT_EQ(app->Shot(), still);
  }
  EXPECT_EQ(app->Get("count.SoundVibrate").Json(), "1");
}

}  // namespace
}  // namespace ql::test
