// The runtime bridge room: the calls Android routines make to the Android run time, the desktop's
// stand-in for it, and its script paths. See docs/bridge.md.
#pragma once

#include "platform/bridge/bridge_value.h"
#include "platform/bridge/desktop_bridge.h"
#include "platform/bridge/intent_script.h"
#include "platform/bridge/runtime_bridge.h"
