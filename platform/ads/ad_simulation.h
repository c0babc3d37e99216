// The local network's behaviour: which requests fill, how long they take, when a rewarded advert
// pays. Runs on the network's thread only; time moves only with the commands it is given, so the
// same commands at the same times give the same events.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "platform/ads/ad_messages.h"
#include "platform/core/random.h"

namespace ql {

enum class AdNetworkMode { Desktop, Headless };

struct AdTiming {
  float minLoadDelay = 0.3f;  // seconds, desktop only
  float maxLoadDelay = 1.5f;
  float countdown = 5;  // a full-screen advert's, desktop only
};

class AdSimulation {
 public:
  AdSimulation(AdNetworkMode mode, uint64_t seed, AdTiming timing = {});

  void Apply(const AdCommand& command, std::vector<AdEvent>& out);
  // Runs out every timer due by `now` (desktop mode; headless has none).
  void AdvanceTo(double now, std::vector<AdEvent>& out);

 private:
  struct PendingLoad {
    uint64_t adId;
    AdKind kind;
    bool fill;
    double due;
  };
  struct Showing {
    uint64_t adId;
    AdKind kind;
    double endsAt;
    bool paid = false;
  };
  void FinishShowing(bool watchedToEnd, std::vector<AdEvent>& out);

  AdNetworkMode mode_;
  AdTiming timing_;
  Random random_;
  std::vector<PendingLoad> pending_;  // in request order
  std::optional<Showing> showing_;
};

}  // namespace ql
