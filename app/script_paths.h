// The app's own paths for the script driver (sound.NAME, music.volume, vibrations, ...).
#pragma once

#include "platform/host/runtime.h"

namespace quillop {

void AddShellScriptPaths(ql::Runtime& runtime);

}  // namespace quillop
