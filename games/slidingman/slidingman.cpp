/*
 * Enters the sliding game's four behaviours in the class registry under their class names.
 */
#include "games/slidingman/slidingman.h"

namespace quillop {

void RegisterSlidingmanClasses(ql::ClassRegistry& registry) {
  registry.Add<slidegame>("slidegame");
  registry.Add<SlideMan>("SlideMan");
  registry.Add<Slidespikes>("Slidespikes");
  registry.Add<SlideBadge>("SlideBadge");
}

}  // namespace quillop
