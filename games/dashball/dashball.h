// The Dash ball game (scene 5): the ball and round controller, its camera, the ground path, the
// obstacle spawner and its movers, and the HUD's hint.
#pragma once

#include "games/dashball/dash_ball.h"
#include "games/dashball/dash_camera.h"
#include "games/dashball/dash_ui.h"
#include "games/dashball/ground_manager.h"
#include "games/dashball/obstacle_spawner.h"

namespace quillop {

void RegisterDashballClasses(ql::ClassRegistry& registry);

}  // namespace quillop
