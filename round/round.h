// The round room: the contract shared by every game controller.
#pragma once

#include "platform/data/class_registry.h"
#include "round/round_controller.h"
#include "round/start_overlay.h"

namespace quillop {

void RegisterRoundClasses(ql::ClassRegistry& registry);

}  // namespace quillop
