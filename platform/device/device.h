// The device room: the Device service (vibration, network, links, clock) with a desktop and a
// headless implementation. See docs/device.md.
#pragma once

#include "platform/device/desktop_device.h"
#include "platform/device/device_service.h"
#include "platform/device/headless_device.h"
#include "platform/device/local_date_time.h"
#include "platform/device/url_check.h"
