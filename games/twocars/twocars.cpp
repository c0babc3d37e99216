/*
 * Adds the six classes of the Two cars game to the registry, each under its own name as text.
 */
#include "games/twocars/twocars.h"

namespace quillop {

void RegisterTwocarsClasses(ql::ClassRegistry& registry) {
  registry.Add<Twocarobstspowner>("Twocarobstspowner");
  registry.Add<TwoCars>("TwoCars");
  registry.Add<carobstacle>("carobstacle");
  registry.Add<CarTilt>("CarTilt");
  registry.Add<RoadScroll>("RoadScroll");
  registry.Add<CarPad>("CarPad");
}

}  // namespace quillop
