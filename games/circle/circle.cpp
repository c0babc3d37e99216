/*
 * Registers the game's three behaviours under the string names used to find them.
 */
#include "games/circle/circle.h"

namespace quillop {

void RegisterCircleClasses(ql::ClassRegistry& registry) {
  registry.Add<Circle>("Circle");
  registry.Add<circleroadmanager>("circleroadmanager");
  registry.Add<circlecamera>("circlecamera");
}

}  // namespace quillop
