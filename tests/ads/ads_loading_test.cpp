// Headless loading: a request is answered at the drain point of the frame after it was made, as
// the fill setting was when it was made; nothing of it is visible before that point.
#include <gtest/gtest.h>

#include "tests/ads/ads_harness.h"

namespace ql::testing {
namespace {

// One row of the fill table: `setFill` changes the network before anything is requested, and the
// flags say which kinds must then fill.
struct FillCase {
  const char* name;
  std::function<void(LocalAdNetwork&)> setFill;
  bool bannerFills, interstitialFills, rewardedFills;
};

TEST(AdsLoading, EachKindFillsOrFailsAsItsFillSays) {
  const FillCase cases[] = {
      {"default", [](LocalAdNetwork&) {}, true, true, true},
      {"all off", [](LocalAdNetwork& n) { n.SetFill(false); }, false, false, false},
      {"rewarded off", [](LocalAdNetwork& n) { n.SetFill(false, AdKind::Rewarded); }, true, true, false},
      {"off then interstitial on",
       [](LocalAdNetwork& n) {
         // The call without a kind turns off all three, so the interstitial has to be switched
         // back on after it.
         n.SetFill(false);
         n.SetFill(true, AdKind::Interstitial);
       },
       false, true, false},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    AdsHarness h;
    c.setFill(h.ads);
    auto banner = h.ads.CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
    auto interstitial = h.ads.CreateInterstitial("i");
    auto rewarded = h.ads.CreateRewarded("r");
    // Only the rewarded advert is recorded, so the expected deliveries are `r:loaded` or nothing.
    h.Record(*rewarded, "r");
    banner->LoadAd(h.ads.BuildRequest());
    interstitial->LoadAd(h.ads.BuildRequest());
    rewarded->LoadAd(h.ads.BuildRequest());
    h.Frames(1);

    // A banner needs no `Show` call: a filled load is enough to mark it shown.
    EXPECT_EQ(h.ads.banner().shown, c.bannerFills);
    EXPECT_EQ(interstitial->IsLoaded(), c.interstitialFills);
    EXPECT_EQ(rewarded->IsLoaded(), c.rewardedFills);
    EXPECT_EQ(h.what(), c.rewardedFills ? std::vector<std::string>{"r:loaded"} : std::vector<std::string>{});
    EXPECT_EQ(h.ads.loaded(AdKind::Banner), c.bannerFills ? 1 : 0);
    EXPECT_EQ(h.ads.loaded(AdKind::Rewarded), c.rewardedFills ? 1 : 0);
    EXPECT_EQ(h.engine.log().Contains("ads: no fill for rewarded \"r\""), !c.rewardedFills);
  }
}

TEST(AdsLoading, FillIsDecidedWhenTheRequestIsMade) {
  AdsHarness h;
  auto rewarded = h.ads.CreateRewarded("r");
  rewarded->LoadAd(h.ads.BuildRequest());
  // Switched off after the request but before its answer. A network that read the setting only
  // when draining would fail this load.
  h.ads.SetFill(false);
  h.Frames(1);
  EXPECT_TRUE(rewarded->IsLoaded());
}

TEST(AdsLoading, ARequestMadeInAFrameLoadsAtTheDrainPointOfTheNextFrame) {
  AdsHarness h;
  auto rewarded = h.ads.CreateRewarded("r");
  h.Record(*rewarded, "r");
  h.Frames(1);
  // This puts the request at step 5, ahead of the same frame's drain at step 6, so the checks
  // below would catch an answer that came one step later.
  h.DuringNextUpdate([&] { rewarded->LoadAd(h.ads.BuildRequest()); });
  h.Frames(1);  // frame 2: asked at step 5
  EXPECT_FALSE(rewarded->IsLoaded());
  EXPECT_TRUE(h.deliveries.empty());

  // Frame 3: still not loaded during its updates, loaded once its drain point has passed.
  bool loadedDuringUpdate = true;
  // The flag starts true, so the check fails if the callback never runs.
  h.DuringNextUpdate([&] { loadedDuringUpdate = rewarded->IsLoaded(); });
  h.Frames(1);
  EXPECT_FALSE(loadedDuringUpdate);
  EXPECT_TRUE(rewarded->IsLoaded());
  ASSERT_EQ(h.what(), std::vector<std::string>{"r:loaded"});
  EXPECT_EQ(h.deliveries[0].frame, 3u);
  EXPECT_TRUE(h.AllAtDrainPointOnMainThread());
}

TEST(AdsLoading, EventsFromTheNetworksThreadTakeEffectOnlyAtTheDrainPoint) {
  AdsHarness h;
  EXPECT_NE(h.ads.networkThreadId(), std::this_thread::get_id());
  auto rewarded = h.ads.CreateRewarded("r");
  h.Record(*rewarded, "r");
  rewarded->LoadAd(h.ads.BuildRequest());
  h.ads.SettleForTest();  // the thread has produced the loaded event
  EXPECT_FALSE(rewarded->IsLoaded());
  EXPECT_EQ(h.ads.loaded(AdKind::Rewarded), 0);
  EXPECT_TRUE(h.deliveries.empty());

  h.Frames(1);
  EXPECT_TRUE(rewarded->IsLoaded());
  EXPECT_EQ(h.what(), std::vector<std::string>{"r:loaded"});
  EXPECT_TRUE(h.AllAtDrainPointOnMainThread());
}

TEST(AdsLoading, InitializeCompletesAtTheNextDrainPoint) {
  AdsHarness h;
  int completedAtStep = 0;
  h.ads.Initialize([&] { completedAtStep = h.step; });
  EXPECT_EQ(completedAtStep, 0);
  h.Frames(1);
  // A callback run straight from `Initialize` would have left 0, the step before any frame; 6
  // means it ran while the frame was draining.
  EXPECT_EQ(completedAtStep, 6);
}

TEST(AdsLoading, AnAdvertDroppedWithItsLoadInFlightHearsNothing) {
  AdsHarness h;
  bool heard = false;
  auto rewarded = h.ads.CreateRewarded("r");
  rewarded->OnAdLoaded([&](RewardedAd&) { heard = true; });
  auto banner = h.ads.CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
  rewarded->LoadAd(h.ads.BuildRequest());
  banner->LoadAd(h.ads.BuildRequest());
  // Both handles go before any frame has run, so their loads are still unanswered. Two frames then
  // leave room for a late answer to show up.
  rewarded.reset();
  banner.reset();
  h.Frames(2);
  EXPECT_FALSE(heard);
  EXPECT_FALSE(h.ads.banner().shown);
  EXPECT_EQ(h.ads.loaded(AdKind::Rewarded), 0);
  // A request counts from the moment it is made and is not taken back when its advert goes.
  EXPECT_EQ(h.ads.requests(AdKind::Rewarded), 1);
}

TEST(AdsLoading, HandlesOutlivingTheNetworkDoNothing) {
  std::unique_ptr<RewardedAd> rewarded;
  {
    // The inner scope destroys the engine and its network while the handle lives on, so the calls
    // after it have no network to reach.
    AdsHarness h;
    rewarded = h.ads.CreateRewarded("r");
    rewarded->LoadAd(h.ads.BuildRequest());
    h.Frames(1);
    ASSERT_TRUE(rewarded->IsLoaded());
  }
  EXPECT_FALSE(rewarded->IsLoaded());
  rewarded->LoadAd({});
  rewarded->Show();
}

}  // namespace
}  // namespace ql::testing
