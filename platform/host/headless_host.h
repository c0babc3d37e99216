#pragma once

#include "platform/host/options.h"
#include "platform/host/runtime.h"

namespace ql {

// Runs the app with no window or audio device, driven by a script. Returns the process exit code.
int RunHeadless(const HostOptions& options, const AppDefinition& app);

}  // namespace ql
