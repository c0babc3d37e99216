// Makes the balloon's drag one to one with the finger on any screen: the balloon's `speed`
// (world units per pixel per second) is set from the camera's zoom when the scene starts.
// It goes on an object created after the camera, so the camera has been fitted already.
#pragma once

#include "games/balloon/balloon.h"

namespace quillop {

class BalloonDragFit : public ql::BehaviourOf<BalloonDragFit> {
 public:
  ql::Ref<Balloon> balloon;
  float frameRate = 60;  // the drag is scaled by frame time: one pixel moves one pixel at this rate
  void OnStart() override;
  static void Describe(ql::ClassBuilder<BalloonDragFit>& c);
};

}  // namespace quillop
