// The dash ball HUD's behaviours: DashUi has none of its own; DashHint shows how to play while
// the ball stands waiting for a tap.
#pragma once

#include "games/dashball/dash_ball.h"

namespace quillop {

class DashUi : public ql::BehaviourOf<DashUi> {
 public:
  static void Describe(ql::ClassBuilder<DashUi>&) {}
};

// Fades its CanvasGroup in while the ball stands on a ready field and out once it runs.
class DashHint : public ql::BehaviourOf<DashHint> {
 public:
  static constexpr float kFadePerSecond = 4;
  ql::Ref<dashball> ball;
  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<DashHint>& c);
};

}  // namespace quillop
