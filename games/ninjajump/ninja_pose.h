// The ninja figure's pose, for the player's eye only: it crouches as a jump charges (the feet
// stay put: the figure's origin is at its feet), stretches in the air, its head band's tails
// flutter, and a puff of dust marks each landing. It reads the ninja's state and changes
// nothing of the game.
#pragma once

#include "games/ninjajump/ninja_player.h"
#include "platform/render/particle_system.h"

namespace quillop {

class NinjaPose : public ql::BehaviourOf<NinjaPose> {
 public:
  static constexpr float kFullCrouch = 0.24f;  // height lost at full charge
  ql::Ref<Ninjajump> ninja;
  ql::ObjectRef tails;  // turned about z by the flutter
  ql::Ref<ql::ParticleSystem> dust;

  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<NinjaPose>& c);

 private:
  bool inAir_ = false;
};

}  // namespace quillop
