// The Tadpole game (scene 10): the tadpole and round controller, its hazards and shooters.
#pragma once

#include "games/tadpole/tad_looks.h"
#include "games/tadpole/tad_shooter.h"
#include "games/tadpole/tad_spawner.h"
#include "games/tadpole/tadpole_player.h"

namespace quillop {

void RegisterTadpoleClasses(ql::ClassRegistry& registry);

}  // namespace quillop
