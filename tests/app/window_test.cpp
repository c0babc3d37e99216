// The desktop window on a virtual display of the test's own, checked by what the screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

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
  app->Script("call preloader.loadScene\n");
  app->Frames(3);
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
    app->Script("call preloader.loadScene\n");
    app->Frames(3);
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

}  // namespace
}  // namespace ql::test
