// Around the rules: the camera keeps the whole pond in the safe area (above a docked banner),
// the body turns so that the head leads, and the ripple shows where the finger went down.
#include "tadpole_fixture.h"

#include "platform/render/animator.h"
#include "platform/ui/ui_system.h"

namespace quillop::test {
namespace {

using TadpoleLooks = TadpoleScene;

TEST_F(TadpoleLooks, ThePondFillsTheSafeAreaAboveABanner) {
  ql::Screen& screen = engine().System<ql::UiSystem>()->screen();
  const TadPondFit* fit = engine().FindFirst<TadPondFit>();
  ASSERT_NE(fit, nullptr);
  for (float banner : {0.0f, 320.0f, 0.0f}) {
    SCOPED_TRACE(banner);
    screen.SetBottomReserve(banner);
    Frames(1);
    ql::Rect safe = screen.safeArea();
    ql::Camera* camera = ql::Camera::Main(engine());
    ql::Vec3 lo = camera->WorldToScreenPoint({-fit->halfWidth, -fit->halfHeight, 0});
    ql::Vec3 hi = camera->WorldToScreenPoint({fit->halfWidth, fit->halfHeight, 0});
    EXPECT_GE(lo.x, safe.x - 0.5f);
    EXPECT_GE(lo.y, safe.y - 0.5f);
    EXPECT_LE(hi.x, safe.xMax() + 0.5f);
    EXPECT_LE(hi.y, safe.yMax() + 0.5f);
    // It fills one way: the tighter of the two.
    bool fillsWidth = std::abs((hi.x - lo.x) - safe.width) < 1, fillsHeight = std::abs((hi.y - lo.y) - safe.height) < 1;
    EXPECT_TRUE(fillsWidth || fillsHeight);
  }
}

TEST_F(TadpoleLooks, TheHeadLeadsAndATapRipples) {
  ql::Object* body = &engine().FindFirst<TadFacing>()->object();
  tad->object().SetPosition({0, 0, 0});
  PointAt({2.4f, 0, 0});
  Seconds(0.3f);
  EXPECT_NEAR(body->localEulerAngles().z, 270, 1);  // its +y, the head, towards +x
  ql::Object* ripple = &engine().FindFirst<TadRipple>()->object();
  ql::Vec3 px = ql::Camera::Main(engine())->WorldToScreenPoint({-1, 2, 0});
  input().QueueDown({px.x, px.y});
  Frames(1);
  EXPECT_NEAR(ripple->position().x, -1, 1e-3f);
  EXPECT_NEAR(ripple->position().y, 2, 1e-3f);
  EXPECT_TRUE(ripple->Get<ql::Animator>()->isPlaying());
}

}  // namespace
}  // namespace quillop::test
