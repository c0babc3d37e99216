// The objects the app holds: thin handles over the shared advert state.
#include "platform/ads/ad_state.h"

#include <utility>

namespace ql {

namespace {

class HandleCore {
 public:
  HandleCore(std::shared_ptr<AdState> state, bool owner) : state_(std::move(state)), owner_(owner) {}
  ~HandleCore() {
    if (owner_ && state_->host) state_->host->OwnerGone(*state_);
  }
  HandleCore(const HandleCore&) = delete;
  HandleCore& operator=(const HandleCore&) = delete;

  void Load() {
    if (state_->host) state_->host->RequestLoad(*state_);
  }
  bool IsLoaded() const { return state_->host && state_->loaded; }
  void Show() {
    if (state_->host) state_->host->RequestShow(*state_);
  }
  AdState& state() const { return *state_; }

 private:
  std::shared_ptr<AdState> state_;
  bool owner_;
};

class Banner final : public BannerView {
 public:
  explicit Banner(std::shared_ptr<AdState> s) : core_(std::move(s), true) {}
  void LoadAd(const AdRequest&) override { core_.Load(); }

 private:
  HandleCore core_;
};

class Interstitial final : public InterstitialAd {
 public:
  explicit Interstitial(std::shared_ptr<AdState> s) : core_(std::move(s), true) {}
  void LoadAd(const AdRequest&) override { core_.Load(); }
  bool IsLoaded() const override { return core_.IsLoaded(); }
  void Show() override { core_.Show(); }

 private:
  HandleCore core_;
};

class Rewarded final : public RewardedAd {
 public:
  Rewarded(std::shared_ptr<AdState> s, bool owner) : core_(std::move(s), owner) { core_.state().sender = this; }
  ~Rewarded() override {
    if (core_.state().sender == this) core_.state().sender = nullptr;
  }
  void OnAdLoaded(AdHandler h) override { core_.state().onLoaded.push_back(std::move(h)); }
  void OnUserEarnedReward(RewardHandler h) override { core_.state().onReward.push_back(std::move(h)); }
  void OnAdClosed(AdHandler h) override { core_.state().onClosed.push_back(std::move(h)); }
  void LoadAd(const AdRequest&) override { core_.Load(); }
  bool IsLoaded() const override { return core_.IsLoaded(); }
  void Show() override { core_.Show(); }
  const std::string& unitId() const override { return core_.state().unitId; }

 private:
  HandleCore core_;
};

}  // namespace

std::unique_ptr<BannerView> MakeBannerHandle(std::shared_ptr<AdState> state) {
  return std::make_unique<Banner>(std::move(state));
}
std::unique_ptr<InterstitialAd> MakeInterstitialHandle(std::shared_ptr<AdState> state) {
  return std::make_unique<Interstitial>(std::move(state));
}
std::unique_ptr<RewardedAd> MakeRewardedHandle(std::shared_ptr<AdState> state, bool owner) {
  return std::make_unique<Rewarded>(std::move(state), owner);
}

}  // namespace ql
