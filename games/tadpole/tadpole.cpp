/*
 * Makes the Tadpole game's behaviours known to the class registry, each under a string equal to
 * its C++ name. The strings are separate from the identifiers, so renaming a class does not change
 * its registered name.
 */
#include "games/tadpole/tadpole.h"

namespace quillop {

void RegisterTadpoleClasses(ql::ClassRegistry& registry) {
  registry.Add<Tadpole>("Tadpole");
  registry.Add<TadPoleLine>("TadPoleLine");
  registry.Add<TadDeathEffect>("TadDeathEffect");
  registry.Add<tadobst>("tadobst");
  registry.Add<tadobstspawner>("tadobstspawner");
  registry.Add<Horiobst>("Horiobst");
  registry.Add<vertobst>("vertobst");
  registry.Add<tadenemy>("tadenemy");
  registry.Add<tadprojrctspowner>("tadprojrctspowner");
  registry.Add<TadProjEnemy>("TadProjEnemy");
  registry.Add<TadStartDrag>("TadStartDrag");
  registry.Add<TadFacing>("TadFacing");
  registry.Add<TadRipple>("TadRipple");
  registry.Add<TadPondFit>("TadPondFit");
}

}  // namespace quillop
