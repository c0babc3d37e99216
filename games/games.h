// Every game's classes, for the app to register at start-up.
#pragma once

#include "platform/data/class_registry.h"

namespace quillop {

void RegisterGameClasses(ql::ClassRegistry& registry);

}  // namespace quillop
