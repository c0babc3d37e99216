/*
 * Finds the ninja once at start; while that reference is empty the platform stays, otherwise the
 * two x positions are compared each frame.
 */
#include "games/ninjajump/ninja_ground.h"

#include "platform/core/engine.h"

namespace quillop {

void NinjaGround::OnStart() { player = engine().FindFirst<Ninjajump>(); }

void NinjaGround::OnUpdate() {
  Ninjajump* ninja = player.get();
  if (ninja && object().position().x < ninja->object().position().x - kBehind) engine().Destroy(object());
}

void NinjaGround::Describe(ql::ClassBuilder<NinjaGround>& c) { c.Field("player", &NinjaGround::player); }

}  // namespace quillop
