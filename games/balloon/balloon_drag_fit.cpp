/*
 * Sets the balloon's drag speed once at start; without a balloon or an orthographic main camera,
 * the speed keeps its earlier value.
 */
#include "games/balloon/balloon_drag_fit.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace quillop {

void BalloonDragFit::OnStart() {
  Balloon* b = balloon.get();
  ql::Camera* camera = ql::Camera::Main(engine());
  if (!b || !camera || !camera->orthographic) return;
  const ql::Screen& screen = ql::Camera::ScreenOf(engine());
  // `size` is half the view's height: size 5 on 1920 pixels gives 10 / 1920, about 0.0052 units
  // per pixel, and a speed of 0.3125 at rate 60.
  float worldPerPixel = 2 * camera->size / static_cast<float>(screen.height());
  b->speed = worldPerPixel * frameRate;
}

void BalloonDragFit::Describe(ql::ClassBuilder<BalloonDragFit>& c) {
  c.Field("balloon", &BalloonDragFit::balloon).Field("frameRate", &BalloonDragFit::frameRate);
}

}  // namespace quillop
