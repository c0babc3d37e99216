/*
 * Binds the game's behaviour classes to the names the class registry uses for them.
 */
#include "games/colour/colour.h"

namespace quillop {

void RegisterColourClasses(ql::ClassRegistry& registry) {
  registry.Add<player>("player");
  registry.Add<followcam>("followcam");
  registry.Add<obstacle>("obstacle");
  registry.Add<rotatecolor>("rotatecolor");
}

}  // namespace quillop
