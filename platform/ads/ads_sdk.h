// The advertising SDK as the app sees it. Every callback runs on the main thread, inside a frame,
// at the point the implementation documents (LocalAdNetwork: step 6).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/ad_types.h"

namespace ql {

// Shows itself once a request has loaded.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded advert full screen; does nothing when none is loaded. A shown advert is
  // used up: load again for the next one.
  virtual void Show() = 0;
};

class RewardedAd {
 public:
  // The sender is the advert the event belongs to, as the SDK passes it. If its owner has let go
  // of it while it was showing, the sender is a stand-in for the same advert.
  using AdHandler = std::function<void(RewardedAd& sender)>;
  using RewardHandler = std::function<void(RewardedAd& sender, const Reward& reward)>;

  virtual ~RewardedAd() = default;
  // Any number of handlers per event; they run in the order they were attached.
  virtual void OnAdLoaded(AdHandler handler) = 0;
  virtual void OnUserEarnedReward(RewardHandler handler) = 0;
  virtual void OnAdClosed(AdHandler handler) = 0;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual const std::string& unitId() const = 0;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual AdRequest BuildRequest() = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(std::string_view unitId, AdSize size, AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewarded(std::string_view unitId) = 0;
};

}  // namespace ql
