// The Two cars game (scene 11): the round controller and spawner, the cars, the falling objects
// and the road.
#pragma once

#include "games/twocars/road.h"
#include "games/twocars/two_cars.h"
#include "games/twocars/twocars_spawner.h"

namespace quillop {

void RegisterTwocarsClasses(ql::ClassRegistry& registry);

}  // namespace quillop
