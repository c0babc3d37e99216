// The local advert network: the one AdsSdk for now. Events come from a thread of its own and reach
// the app only at step 6 of a frame (DrainEvents), so every handler runs on the main thread.
// See docs/ads.md.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ads/ad_screen.h"
#include "platform/ads/ad_simulation.h"
#include "platform/ads/ad_state.h"
#include "platform/ads/ad_worker.h"
#include "platform/ads/ads_sdk.h"
#include "platform/core/log.h"
#include "platform/core/system.h"

namespace ql {

struct AdNetworkOptions {
  AdNetworkMode mode = AdNetworkMode::Headless;
  // The run's seed. The network draws its delays from its own generator seeded from it, so
  // adverts never move the engine's random source.
  uint64_t seed = 1;
  int screenWidth = 1080;
  int screenHeight = 2340;
  float pixelsPerDp = 0;  // 0: the screen width over 360 dp
  // Desktop mode: seconds on a steady clock, read once per frame. Empty: the system's.
  std::function<double()> clock;
  AdTiming timing;
};

class LocalAdNetwork final : public AdsSdk, public EngineSystem, private AdHost {
 public:
  static Reward RewardPaid() { return {"coins", 10}; }

  LocalAdNetwork(Log& log, AdNetworkOptions options);
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  // --- AdsSdk ---
  void Initialize(std::function<void()> onComplete) override;
  AdRequest BuildRequest() override { return {}; }
  std::unique_ptr<BannerView> CreateBanner(std::string_view unitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(std::string_view unitId) override;
  std::unique_ptr<RewardedAd> CreateRewarded(std::string_view unitId) override;

  // --- the frame ---
  // Step 1: what the app asked since the last frame goes to the network's thread.
  void SampleInput(Engine&) override;
  // Step 6: waits (bounded) until the thread has handled it, then delivers the events.
  void DrainEvents(Engine&) override;

  // --- fill, per kind or for all kinds; a request fills if fill was on when it was made ---
  void SetFill(bool on, std::optional<AdKind> kind = std::nullopt);
  bool fill(AdKind kind) const { return fill_[Index(kind)]; }

  // --- the screen ---
  std::optional<AdPage> showing() const;
  bool fullScreenShowing() const { return page_.has_value(); }
  BannerState banner() const;
  void SetScreenSize(int width, int height);
  // The user closes the showing advert now. False when none is showing or it is already closing.
  bool UserClose();
  // The user watches the showing advert to its end and closes it (a rewarded one pays first).
  bool UserWatch();
  // A press at a screen pixel. True when a full-screen advert took it (the game must not see it);
  // on an available close control it closes the advert.
  bool PressAt(Vec2 pixel);
  // The back key. True when a full-screen advert took it (the game must not see it); it closes
  // the advert as the close control does, when that is available.
  bool PressBack();

  // --- counters since start ---
  int requests(AdKind kind) const { return requests_[Index(kind)]; }  // LoadAd calls
  int loaded(AdKind kind) const { return loaded_[Index(kind)]; }      // load events delivered
  int shown(AdKind kind) const { return shown_[Index(kind)]; }        // adverts that showed

  AdNetworkMode mode() const { return options_.mode; }
  // For tests: blocks until the thread has handled everything sent so far, delivering nothing.
  void SettleForTest();
  std::thread::id networkThreadId() const { return worker_->threadId(); }

 private:
  struct Page {
    uint64_t adId;
    AdKind kind;
    double shownAt;
    bool rewardEarned = false;
    bool closing = false;
  };

  static int Index(AdKind kind) { return static_cast<int>(kind); }
  AdStateRef NewState(AdKind kind, std::string_view unitId);
  AdStateRef* FindAd(uint64_t id);
  void EraseAd(uint64_t id);
  void LogAbout(std::string_view before, const AdState& ad, std::string_view after = {});
  void Flush();
  void Send(AdCommand::Type type, uint64_t adId, AdKind kind, bool fill = true);
  void Deliver(const AdEvent& event);
  void ReleaseStandInIfDone(AdState& ad);
  bool FinishPage(AdCommand::Type how);
  double ReadClock() const;
  AdLayout layout() const;

  // AdHost
  void RequestLoad(AdState& ad) override;
  void RequestShow(AdState& ad) override;
  void OwnerGone(AdState& ad) override;

  Log& log_;
  AdNetworkOptions options_;
  std::unique_ptr<AdWorker> worker_;
  double now_ = 0;  // the network clock at this frame's step 1
  std::vector<AdCommand> outbox_;
  uint64_t lastTicket_ = 0;
  bool warnedSlow_ = false;

  uint64_t nextId_ = 1;
  // Few at a time, so plain lists searched by id; they keep their capacity.
  std::vector<AdStateRef> ads_;  // owned by the app, or showing
  std::vector<std::pair<uint64_t, std::unique_ptr<RewardedAd>>> standIns_;
  std::vector<std::function<void()>> initCallbacks_;  // waiting from initHead_ on
  size_t initHead_ = 0;
  std::vector<AdEvent> events_;  // this frame's, kept for the next
  std::optional<Page> page_;
  uint64_t bannerShown_ = 0;

  std::array<bool, kAdKindCount> fill_{true, true, true};
  std::array<int, kAdKindCount> requests_{};
  std::array<int, kAdKindCount> loaded_{};
  std::array<int, kAdKindCount> shown_{};
};

}  // namespace ql
