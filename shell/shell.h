// The app shell: boot, hub and the services every game shares.
#pragma once

#include "platform/data/class_registry.h"

namespace quillop {

void RegisterShellClasses(ql::ClassRegistry& registry);

}  // namespace quillop
