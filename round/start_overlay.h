// The "tap to start" layer over a waiting round: it goes away once the round runs, so a later tap
// cannot start the round again from its game over.
#pragma once

#include "round/round_controller.h"

namespace quillop {

class StartOverlay : public ql::BehaviourOf<StartOverlay> {
 public:
  ql::Ref<RoundController> round;
  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<StartOverlay>& c);
};

}  // namespace quillop
