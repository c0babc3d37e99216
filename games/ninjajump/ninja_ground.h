// On every platform: removes it once the ninja has left it more than 10 units behind.
#pragma once

#include "games/ninjajump/ninja_player.h"

namespace quillop {

class NinjaGround : public ql::BehaviourOf<NinjaGround> {
 public:
  static constexpr float kBehind = 10;

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<NinjaGround>& c);

 private:
  ql::Ref<Ninjajump> player;
};

}  // namespace quillop
