/*
 * Registers BlocksManager so that it is known by that string.
 */
#include "games/stackblocks/stackblocks.h"

namespace quillop {

void RegisterStackblocksClasses(ql::ClassRegistry& registry) { registry.Add<BlocksManager>("BlocksManager"); }

}  // namespace quillop
