// What passes between the main thread and the advert network's thread.
#pragma once

#include <cstdint>

#include "platform/ads/ad_types.h"

namespace ql {

struct AdCommand {
  enum class Type { Initialize, Load, Show, Watch, Close };
  Type type = Type::Load;
  uint64_t adId = 0;
  AdKind kind = AdKind::Banner;
  bool fill = true;  // Load: decided when the app asked
  double time = 0;   // the network clock when the app asked (desktop mode)
};

struct AdEvent {
  enum class Type { Initialized, Loaded, FailedToLoad, EarnedReward, Closed };
  Type type = Type::Loaded;
  uint64_t adId = 0;
  AdKind kind = AdKind::Banner;
};

}  // namespace ql
