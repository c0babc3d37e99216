#pragma once

#include "platform/host/options.h"
#include "platform/host/runtime.h"

namespace ql {

// Runs the app from the browser's main loop (emscripten builds only). The page mounts the store's
// folder (/data, IDBFS) and preloads the assets (/assets) before main; see docs/web.md.
int RunWeb(const HostOptions& options, const AppDefinition& app);

}  // namespace ql
