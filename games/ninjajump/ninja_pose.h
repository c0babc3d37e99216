// The ninja figure's pose, for the player's eye only: it crouches as a jump charges (the feet
// stay put: the figure's origin is at its feet), stretches in the air, and its head band's tails
// flutter. It reads the ninja's state and changes nothing of the game.
#pragma once

#include "games/ninjajump/ninja_player.h"

namespace quillop {

class NinjaPose : public ql::BehaviourOf<NinjaPose> {
 public:
  static constexpr float kFullCrouch = 0.24f;  // height lost at full charge
  ql::Ref<Ninjajump> ninja;
  ql::ObjectRef tails;  // turned about z by the flutter

  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<NinjaPose>& c);
};

}  // namespace quillop
