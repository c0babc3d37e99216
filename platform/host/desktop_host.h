#pragma once

#include "platform/host/options.h"
#include "platform/host/runtime.h"

namespace ql {

// Opens a portrait window and runs the app until it quits or the window closes. Without a
// display it says so in one line, with how to run the headless demo, and returns 1.
int RunDesktop(const HostOptions& options, const AppDefinition& app);

// Where the desktop keeps the store and the notifications: --data-dir, or the user's data folder.
std::string DesktopDataFolder(const HostOptions& options);

}  // namespace ql
