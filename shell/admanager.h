// The advert service: a banner for the whole run, an interstitial on request and rewarded adverts
// whose reward is routed by the key the caller wrote into `kwala`.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/ads/ads_sdk.h"
#include "platform/data/class_registry.h"

namespace quillop {

// The registered names of the round controllers a reward can go to, in the order it looks for
// them. A controller missing here gets no reward: tests/games/game_list_test.cpp holds every
// registered one to this list.
std::span<const char* const> RoundControllerOrder();

class Admanager : public ql::BehaviourOf<Admanager> {
 public:
  static Admanager* Instance;  // the first instance that started, or none

  std::string kwala;  // the pending reward key: "CONTINUE", "2X" or "PAISA"; never cleared
  std::unique_ptr<ql::RewardedAd> rewardedAd;

  Admanager() = default;
  // A copy starts with no adverts of its own; it requests them when its scene starts.
  Admanager(const Admanager& other) : BehaviourOf(other), kwala(other.kwala) {}
  ~Admanager() override;

  void ShowFullScreenAds();
  void UserChoseToWatchAd();
  void CreateAndLoadRewardedAd();

  void HandleRewardedAdLoaded(ql::RewardedAd& sender);
  void HandleUserEarnedReward(ql::RewardedAd& sender, const ql::Reward& args);
  void HandleRewardedAdClosed(ql::RewardedAd& sender);
  // Kept for the SDK's other events; nothing attaches them.
  void HandleRewardedAdFailedToLoad(ql::RewardedAd& sender, const std::string& message);
  void HandleRewardedAdOpening(ql::RewardedAd& sender);
  void HandleRewardedAdFailedToShow(ql::RewardedAd& sender, const std::string& message);

  void OnStart() override;
  static void Describe(ql::ClassBuilder<Admanager>& c);

  // The settings that name the three advert units.
  static constexpr const char* kBannerUnitKey = "bannerUnit";
  static constexpr const char* kInterstitialUnitKey = "interstitialUnit";
  static constexpr const char* kRewardedUnitKey = "rewardedUnit";

 private:
  void RequestBanner();
  void RequestInterstitial();
  ql::AdsSdk* sdk() const;
  const std::string& Unit(const char* key) const;

  std::unique_ptr<ql::BannerView> bannerView_;
  std::unique_ptr<ql::InterstitialAd> interstitial_;
};

}  // namespace quillop
