// The Hop ball game (scene 6): the ball and round controller and the baskets. Its camera is the
// Circle game's follow camera (gamekit/).
#pragma once

#include "gamekit/circle_camera.h"
#include "games/hopball/basket_holder.h"
#include "games/hopball/hopball_ball.h"

namespace quillop {

void RegisterHopballClasses(ql::ClassRegistry& registry);

}  // namespace quillop
