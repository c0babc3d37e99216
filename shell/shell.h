// The app shell: boot, hub and the services every game shares.
#pragma once

#include <string_view>

#include "platform/data/class_registry.h"

namespace quillop {

void RegisterShellClasses(ql::ClassRegistry& registry);

// Every key of assets/settings.json the shell reads: the app does not start without them.
inline constexpr std::string_view kRequiredSettings[] = {
    "package",       "bannerUnit", "interstitialUnit", "rewardedUnit", "storePage", "privacyPolicy",
    "developerPage", "promoA",     "promoB",           "promoC",       "shareBody"};

}  // namespace quillop
