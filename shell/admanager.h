// The advert service: a banner for the whole run, an interstitial on request and rewarded adverts
// whose reward is routed by the key the caller wrote into `kwala`.
#pragma once

#include <string>

#include "platform/data/class_registry.h"

namespace quillop {

class Admanager : public ql::BehaviourOf<Admanager> {
 public:
  static Admanager* Instance;  // the first instance that started, or none

  std::string kwala;  // the pending reward key: "CONTINUE", "2X" or "PAISA"; never cleared

  Admanager() = default;
  Admanager(const Admanager&) = default;
  ~Admanager() override;

  // Shows the interstitial if one is loaded; always requests the next one.
  void ShowFullScreenAds();
  // Shows the rewarded advert if one is loaded; always creates and loads the next one.
  void UserChoseToWatchAd();
  // Pays the reward that `kwala` names.
  void HandleUserEarnedReward(const std::string& type, double amount);

  void OnStart() override;
  static void Describe(ql::ClassBuilder<Admanager>& c);
};

}  // namespace quillop
