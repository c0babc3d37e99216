// The public face of the hosts: what app/main.cpp needs to start the app.
#pragma once

#include "platform/host/headless_host.h"
#include "platform/host/options.h"
#include "platform/host/runtime.h"
#include "platform/host/script_driver.h"
#include "platform/host/script_extensions.h"
