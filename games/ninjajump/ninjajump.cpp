/*
 * Enters the ninja game's four behaviours in the class registry, each under its own class name.
 */
#include "games/ninjajump/ninjajump.h"

namespace quillop {

void RegisterNinjajumpClasses(ql::ClassRegistry& registry) {
  registry.Add<Ninjajump>("Ninjajump");
  registry.Add<NinjaGround>("NinjaGround");
  registry.Add<Ninjatilemanager>("Ninjatilemanager");
  registry.Add<NinjaPose>("NinjaPose");
}

}  // namespace quillop
