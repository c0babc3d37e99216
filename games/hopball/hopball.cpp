/*
 * Registers the ball and basket behaviours by name in the given registry.
 */
#include "games/hopball/hopball.h"

namespace quillop {

void RegisterHopballClasses(ql::ClassRegistry& registry) {
  registry.Add<Hopball>("Hopball");
  registry.Add<Basketholder>("Basketholder");
}

}  // namespace quillop
