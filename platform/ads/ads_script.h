// What the script driver needs from the advert network, without this room knowing the driver:
// the host registers these under the command `ads` and the path prefix `ads.`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/local_ad_network.h"

namespace ql {

// The words after `ads`: `fill on|off [banner|interstitial|rewarded]`, `watch`, `close`.
// False with a message in *error for a bad command, or watch/close with no advert showing.
bool HandleAdsCommand(LocalAdNetwork& network, const std::vector<std::string>& args, std::string* error);

// `shown.KIND`, `requests.KIND`, `loaded.KIND`: nothing for any other path.
std::optional<int64_t> AdsPath(const LocalAdNetwork& network, std::string_view rest);

}  // namespace ql
