// One advert as the main thread knows it, shared between the app's handle and the network so
// that a showing advert outlives the handle its owner dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
  int delivering = 0;            // handlers of this advert running now
  RewardedAd* sender = nullptr;  // the owner's handle, or the network's stand-in
  std::vector<RewardedAd::AdHandler> onLoaded;
  std::vector<RewardedAd::RewardHandler> onReward;
  std::vector<RewardedAd::AdHandler> onClosed;
  int holders = 0;  // AdStateRefs to it; at 0 it goes back to the kept records
};

// A counted hold on a kept advert record. Records come and go with every advert, so the last
// holder's release keeps the record (its unit text and handler lists keep their capacity) for
// the next advert instead of freeing it. Main thread only.
class AdStateRef {
 public:
  AdStateRef() = default;
  // A fresh record: no handlers, not loaded, not showing, no host.
  static AdStateRef Make(AdKind kind, uint64_t id, std::string_view unitId);
  AdStateRef(const AdStateRef& o) : state_(o.state_) {
    if (state_) ++state_->holders;
  }
  AdStateRef(AdStateRef&& o) noexcept : state_(o.state_) { o.state_ = nullptr; }
  AdStateRef& operator=(AdStateRef o) noexcept {
    std::swap(state_, o.state_);
    return *this;
  }
  ~AdStateRef() { Release(); }

  AdState* get() const { return state_; }
  AdState* operator->() const { return state_; }
  AdState& operator*() const { return *state_; }
  explicit operator bool() const { return state_ != nullptr; }

 private:
  void Release();
  AdState* state_ = nullptr;
};

// `owner` is false for the network's stand-in, which must not report itself gone.
std::unique_ptr<BannerView> MakeBannerHandle(AdStateRef state);
std::unique_ptr<InterstitialAd> MakeInterstitialHandle(AdStateRef state);
std::unique_ptr<RewardedAd> MakeRewardedHandle(AdStateRef state, bool owner);

}  // namespace ql
