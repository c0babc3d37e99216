/*
 * Swings the camera around the origin as a routine that waits for a due score, turns a little each
 * frame, then waits again. The swing flags are shared with dashball, which stands still and raises
 * its divisor while startorotatecamera is set. A separate behaviour fits the field of view to the
 * screen every frame.
 */
#include "games/dashball/dash_camera.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace quillop {

void dashcam::OnStart() { StartRoutine(RotateCamera(), "RotateCamera"); }

bool dashcam::SwingDue() const {
  const dashball* ball = dshbll.get();
  // A divisor of 0 would divide by zero; it never matches.
  if (!ball || ball->score == 0 || ball->scoretoscalecamera == 0) return false;
  // Score 40 with divisor 40 is due, 41 is not. Zero is ruled out above because it is a multiple
  // of everything and would swing at the start.
  return ball->score % ball->scoretoscalecamera == 0 && camerarotatefinish && !ball->gameover;
}

ql::Routine dashcam::RotateCamera() {
  const ql::Vec3 up{0, 1, 0};
  for (;;) {
    while (!SwingDue()) co_await ql::NextFrame{};
    startorotatecamera = true;
    camerarotatefinish = false;
    if (dashball* ball = dshbll.get()) ball->touchdisable = true;
    turned_ = 0;
    while (turned_ < rotateangle) {
      // Whole per-frame steps: a swing ends up to one step past the angle, and swings add up.
      float step = rotatespeed * engine().time().deltaTime;
      ql::Quat turn = ql::Quat::AngleAxis(step, up);
      ql::Object& cam = object();
      // Position and rotation take the same turn, so the camera circles the origin at a constant
      // distance and keeps its view of it.
      cam.SetPosition(turn.Rotate(cam.position()));
      cam.SetRotation(turn * cam.rotation());
      // At 0.016 seconds a frame each step is 1.44 degrees, so the swing ends after 63 steps, at
      // 90.72.
      turned_ += step;
      co_await ql::NextFrame{};
    }
    startorotatecamera = false;
    camerarotatefinish = true;
    if (dashball* ball = dshbll.get()) ball->touchdisable = false;
    co_await ql::NextFrame{};
  }
}

void dashcam::Describe(ql::ClassBuilder<dashcam>& c) {
  c.Field("dshbll", &dashcam::dshbll)
      .Field("startorotatecamera", &dashcam::startorotatecamera)
      .Field("camerarotatefinish", &dashcam::camerarotatefinish)
      .Field("rotatespeed", &dashcam::rotatespeed)
      .Field("rotateangle", &dashcam::rotateangle)
      .Field("turned", &dashcam::turned_);
}

void DashCamFit::OnUpdate() {
  ql::Camera* camera = object().Get<ql::Camera>();
  const ql::Screen& screen = ql::Camera::ScreenOf(engine());
  if (!camera || screen.width() <= 0 || screen.height() <= 0) return;
  float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
  float halfWidth = std::tan(horizontalFieldOfView * 0.5f * ql::kDegToRad);
  // For 50 degrees across and an aspect of 0.5, tan 25 is 0.466, divided by 0.5 gives 0.933, and
  // the vertical field comes to about 86 degrees.
  camera->fieldOfView = 2 * std::atan(halfWidth / aspect) * ql::kRadToDeg;
}

void DashCamFit::Describe(ql::ClassBuilder<DashCamFit>& c) {
  c.Field("horizontalFieldOfView", &DashCamFit::horizontalFieldOfView);
}

}  // namespace quillop
