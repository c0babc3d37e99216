// What the script driver reads from the desktop bridge, without this room knowing the driver:
// the host registers it under the path prefix `intent.`.
#pragma once

#include <optional>
#include <string_view>

#include "platform/bridge/desktop_bridge.h"

namespace ql {

// `count`, and `last.action`, `last.type`, `last.subject`, `last.text`, `last.chooser` (null
// before anything was started). Nothing for any other path.
std::optional<BridgeValue> IntentPath(const DesktopBridge& bridge, std::string_view rest);

}  // namespace ql
