// The Ninja jump game (scene 7): the ninja and round controller, its platforms and the camera.
#pragma once

#include "games/ninjajump/ninja_ground.h"
#include "games/ninjajump/ninja_player.h"
#include "games/ninjajump/ninja_pose.h"
#include "games/ninjajump/ninja_tile_manager.h"

namespace quillop {

void RegisterNinjajumpClasses(ql::ClassRegistry& registry);

}  // namespace quillop
