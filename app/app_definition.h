// The app as the hosts see it: its classes and what it installs once the platform is up.
// main() hands this to a host; benchmarks and tests build the same app with it.
#pragma once

#include "platform/host/runtime.h"

namespace quillop {

ql::AppDefinition MakeApp();

}  // namespace quillop
