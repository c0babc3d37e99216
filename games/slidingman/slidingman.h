// The Sliding man game (scene 8): the round controller, the two runners, the scrolling rows
// and the halves' badges.
#pragma once

#include "games/slidingman/slide_badge.h"
#include "games/slidingman/slide_game.h"
#include "games/slidingman/slide_man.h"
#include "games/slidingman/slide_spikes.h"

namespace quillop {

void RegisterSlidingmanClasses(ql::ClassRegistry& registry);

}  // namespace quillop
