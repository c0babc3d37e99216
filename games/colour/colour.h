// The Colour jump game (scene 4): the ball and round controller, its camera, the obstacles and
// their spinning parts.
#pragma once

#include "games/colour/colour_world.h"
#include "games/colour/player.h"

namespace quillop {

void RegisterColourClasses(ql::ClassRegistry& registry);

}  // namespace quillop
