// The Stack blocks game (scene 9): the tower's root behaviour, which is also the round controller.
#pragma once

#include "games/stackblocks/blocks_manager.h"

namespace quillop {

void RegisterStackblocksClasses(ql::ClassRegistry& registry);

}  // namespace quillop
