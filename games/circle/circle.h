// The Circle game (scene 3): the ball and round controller, the course and the follow camera.
#pragma once

#include "games/circle/circle_ball.h"
#include "gamekit/circle_camera.h"
#include "games/circle/circle_road.h"

namespace quillop {

void RegisterCircleClasses(ql::ClassRegistry& registry);

}  // namespace quillop
