// An engine with the local advert network, a probe that knows which frame step is running, and
// recorders for what reaches the app's handlers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ads.h"
#include "platform/core/core.h"

namespace ql::testing {

struct Delivery {
  std::string what;  // "NAME:loaded", "NAME:reward coins 10", "NAME:closed"
  uint64_t frame = 0;
  int step = 0;
  bool onMainThread = false;
};

class AdsHarness {
 public:
  explicit AdsHarness(AdNetworkOptions options = {});

  void Frames(int count = 1);
  // Runs `fn` at step 5 of the next frame only.
  void DuringNextUpdate(std::function<void()> fn);
  // Records every event of `ad` under `name`; the sender must be an advert with the same unit.
  void Record(RewardedAd& ad, const std::string& name);
  std::vector<std::string> what() const;
  // Every delivery so far happened at step 6, on the test's thread.
  ::testing::AssertionResult AllAtDrainPointOnMainThread() const;

  Engine engine;
  int step = 0;  // the frame step running now, as the probes saw it
  LocalAdNetwork& ads;
  std::vector<Delivery> deliveries;
  std::function<void()> nextUpdate;
  const std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace ql::testing
