// The dash ball camera: every time the score reaches a new multiple of the ball's swing divisor
// it swings 90 degrees about the world's vertical axis through the origin, while the ball,
// the taps and the obstacles stand still.
#pragma once

#include "games/dashball/dash_ball.h"

namespace quillop {

class dashcam : public ql::BehaviourOf<dashcam> {
 public:
  ql::Ref<dashball> dshbll;
  bool startorotatecamera = false;  // a swing is in progress
  bool camerarotatefinish = true;   // no swing is in progress

  void OnStart() override;

  float turned() const { return turned_; }
  static void Describe(ql::ClassBuilder<dashcam>& c);

 private:
  ql::Routine RotateCamera();
  bool SwingDue() const;

  float rotatespeed = 90;  // degrees per second
  float rotateangle = 90;  // degrees per swing
  float turned_ = 0;       // turned so far in this swing
};

// Fits a perspective main camera to the screen's shape: the vertical field of view is set so that
// the horizontal one is `horizontalFieldOfView` on every aspect ratio (the strip's width fits),
// also after the window is resized.
class DashCamFit : public ql::BehaviourOf<DashCamFit> {
 public:
  float horizontalFieldOfView = 50;  // degrees
  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<DashCamFit>& c);
};

}  // namespace quillop
