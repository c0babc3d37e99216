/*
 * Changes a simulated screen and checks what follows it: panel anchors, the safe-area event and
 * the camera size. A SafeAreaDetection object notices a changed safe area during a frame and
 * raises the event, so the tests run a frame after each change before they look at the result.
 */
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "shell/screen_fitting.h"

namespace quillop {
namespace {

struct Fixture {
  ql::Screen screen{1080, 2340};
  ql::Engine engine;
  Fixture() { engine.AddSystem(std::make_unique<ql::UiSystem>(screen)); }
  void Frame() { engine.RunFrame(1.0f / 60); }
};

TEST(SafeArea, PanelsTakeTheSafeAreaAsAnchorsAndFollowEveryChange) {
  Fixture f;
  f.engine.CreateObject("detector").Add<SafeAreaDetection>();
  ql::Object& panelObject = f.engine.CreateObject("panel");
  auto& rect = panelObject.Add<ql::UiRect>();
  panelObject.Add<SafeAreaPanel>();
  EXPECT_EQ(rect.anchorMin, (ql::Vec2{0, 0}));
  EXPECT_EQ(rect.anchorMax, (ql::Vec2{1, 1}));
  f.Frame();

  f.screen.SetSafeArea({0, 108, 1080, 2106});  // a notch at the top, a bar at the bottom
  f.Frame();
  // Anchors are fractions of the screen: the bottom edge is 108 / 2340, about 0.046, and the top
  // edge 2214 / 2340, about 0.946.
  EXPECT_FLOAT_EQ(rect.anchorMin.y, 108.0f / 2340);
  EXPECT_FLOAT_EQ(rect.anchorMax.y, (108.0f + 2106) / 2340);

  // A panel hidden during a change keeps its old anchors until the next change.
  panelObject.SetActive(false);
  f.screen.SetSafeArea({0, 0, 1080, 2340});
  f.Frame();
  panelObject.SetActive(true);
  f.Frame();
  EXPECT_FLOAT_EQ(rect.anchorMin.y, 108.0f / 2340);
  f.screen.SetSafeArea({40, 0, 1000, 2340});
  f.Frame();
  EXPECT_FLOAT_EQ(rect.anchorMin.x, 40.0f / 1080);
  EXPECT_FLOAT_EQ(rect.anchorMin.y, 0.0f);
}

TEST(SafeArea, TheEventIsRaisedOncePerChange) {
  Fixture f;
  f.engine.CreateObject("detector").Add<SafeAreaDetection>();
  int raised = 0;
  // The handler holds a reference to the local count and is registered on the class, not on an
  // object, so it must be removed before the test returns.
  int id = SafeAreaDetection::AddOnSafeAreaChanged([&](const ql::Rect&) { ++raised; });
  f.Frame();
  EXPECT_EQ(raised, 0) << "nothing is announced at creation or while unchanged";
  f.screen.SetSafeArea({0, 0, 2340, 1080});
  f.Frame();
  f.Frame();
  EXPECT_EQ(raised, 1);
  SafeAreaDetection::RemoveOnSafeAreaChanged(id);
  f.screen.SetSafeArea({0, 0, 1080, 2340});
  f.Frame();
  EXPECT_EQ(raised, 1);
}

TEST(CameraFit, TheRinkSpansTheScreenWidth) {
  Fixture f;
  ql::Renderer& renderer = f.engine.AddSystem(std::make_unique<ql::Renderer>(f.screen));
  (void)renderer;
  ql::Object& cam = f.engine.CreateObject("camera");
  cam.SetTag("MainCamera");
  auto& camera = cam.Add<ql::Camera>();
  ql::Object& rinkObject = f.engine.CreateObject("rink");
  auto& rink = rinkObject.Add<ql::SpriteRenderer>();
  rink.SetSize({10, 3});
  cam.Add<Camerascreenres>().rink = &rink;
  f.Frame();
  // The size is half the visible height: a width of 10 on this screen needs a height of 10 * 2340
  // / 1080, about 21.67.
  EXPECT_NEAR(camera.size, 10.0f * 2340 / 1080 * 0.5f, 1e-5f);  // about 10.83
}

}  // namespace
}  // namespace quillop
