// The advertising room: the SDK interface the app codes against, the local network behind it,
// and its script hooks. See docs/ads.md.
#pragma once

#include "platform/ads/ad_screen.h"
#include "platform/ads/ad_types.h"
#include "platform/ads/ads_script.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/local_ad_network.h"
