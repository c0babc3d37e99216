/*
 * Makes StartOverlay creatable from scene data by its registered name.
 */
#include "round/round.h"

namespace quillop {

void RegisterRoundClasses(ql::ClassRegistry& registry) { registry.Add<StartOverlay>("StartOverlay"); }

}  // namespace quillop
