// One advert as the main thread knows it, shared between the app's handle and the network so
// that a showing advert outlives the handle its owner dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ads_sdk.h"

namespace ql {

struct AdState;

// What the handles ask of the network that made them.
class AdHost {
 public:
  virtual void RequestLoad(AdState& ad) = 0;
  virtual void RequestShow(AdState& ad) = 0;
  virtual void OwnerGone(AdState& ad) = 0;

 protected:
  ~AdHost() = default;
};

struct AdState {
  uint64_t id = 0;
  AdKind kind = AdKind::Banner;
  std::string unitId;
  AdHost* host = nullptr;  // null once the network is gone
  bool loaded = false;
  bool showing = false;
  int delivering = 0;               // handlers of this advert running now
  RewardedAd* sender = nullptr;     // the owner's handle, or the network's stand-in
  std::vector<RewardedAd::AdHandler> onLoaded;
  std::vector<RewardedAd::RewardHandler> onReward;
  std::vector<RewardedAd::AdHandler> onClosed;
};

// `owner` is false for the network's stand-in, which must not report itself gone.
std::unique_ptr<BannerView> MakeBannerHandle(std::shared_ptr<AdState> state);
std::unique_ptr<InterstitialAd> MakeInterstitialHandle(std::shared_ptr<AdState> state);
std::unique_ptr<RewardedAd> MakeRewardedHandle(std::shared_ptr<AdState> state, bool owner);

}  // namespace ql
