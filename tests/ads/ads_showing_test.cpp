// Showing full-screen adverts headless: what the user does reaches the handlers at the next drain
// point, in order, and a shown advert keeps its handlers whatever its owner does meanwhile.
#include <gtest/gtest.h>

#include "tests/ads/ads_harness.h"

namespace ql::testing {
namespace {

// Handlers are recorded before the load, so "loaded" is always the first entry for this advert.
// The helper uses up one frame, in which loads asked for earlier by the test arrive as well.
std::unique_ptr<RewardedAd> LoadedRewarded(AdsHarness& h, const std::string& unit) {
  auto ad = h.ads.CreateRewarded(unit);
  h.Record(*ad, unit);
  ad->LoadAd(h.ads.BuildRequest());
  h.Frames(1);
  return ad;
}

// ASSERT_TRUE returns from this helper only: after a failed command the calling test is marked as
// failed but runs on.
void Command(AdsHarness& h, std::vector<std::string> args) {
  std::string error;
  ASSERT_TRUE(HandleAdsCommand(h.ads, args, &error)) << error;
}

TEST(AdsShowing, WatchPaysThenClosesAndCloseOnlyCloses) {
  struct Case {
    const char* command;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"watch", {"r:loaded", "r:reward coins 10", "r:closed"}},
      {"close", {"r:loaded", "r:closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    AdsHarness h;
    auto ad = LoadedRewarded(h, "r");
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());  // used up
    ASSERT_TRUE(h.ads.fullScreenShowing());
    EXPECT_EQ(h.ads.showing()->kind, AdKind::Rewarded);
    EXPECT_EQ(h.ads.shown(AdKind::Rewarded), 1);

    Command(h, {c.command});
    // Both start at values the checks below reject, so the test also fails if the update function
    // never runs.
    size_t beforeUpdate = 99;
    bool showingDuringUpdate = false;
    // Runs at step 5, ahead of the drain at step 6. The command has been accepted by then, but the
    // advert must still be showing and no handler may have been called.
    h.DuringNextUpdate([&] {
      beforeUpdate = h.deliveries.size();
      showingDuringUpdate = h.ads.fullScreenShowing();
    });
    h.Frames(1);
    EXPECT_EQ(beforeUpdate, 1u);  // only the load, from the frame before
    EXPECT_TRUE(showingDuringUpdate);
    EXPECT_EQ(h.what(), c.expected);
    // Frame 1 delivered the load inside LoadedRewarded; the command's events all belong to frame
    // 2.
    EXPECT_EQ(h.deliveries.back().frame, 2u);
    EXPECT_TRUE(h.AllAtDrainPointOnMainThread());
    EXPECT_FALSE(h.ads.fullScreenShowing());
  }
}

TEST(AdsShowing, AShownAdvertStaysUntilTheUserActs) {
  AdsHarness h;
  auto ad = LoadedRewarded(h, "r");
  ad->Show();
  // Ten seconds at 1/60 s a frame: with the harness's default options no countdown pays or closes
  // the advert.
  h.Frames(600);
  EXPECT_TRUE(h.ads.fullScreenShowing());
  EXPECT_EQ(h.what(), std::vector<std::string>{"r:loaded"});
  EXPECT_FALSE(h.ads.showing()->rewardEarned);
}

TEST(AdsShowing, ShowWithoutALoadedAdvertShowsNothing) {
  AdsHarness h;
  auto interstitial = h.ads.CreateInterstitial("i");
  interstitial->Show();
  EXPECT_FALSE(h.ads.fullScreenShowing());
  EXPECT_EQ(h.ads.shown(AdKind::Interstitial), 0);
  EXPECT_TRUE(h.engine.log().Contains("ads: interstitial \"i\" is not loaded; nothing shown"));

  // A load that fails must leave the advert as unshowable as one never asked for.
  h.ads.SetFill(false);
  interstitial->LoadAd(h.ads.BuildRequest());
  h.Frames(1);
  interstitial->Show();
  EXPECT_FALSE(h.ads.fullScreenShowing());
  EXPECT_EQ(h.ads.shown(AdKind::Interstitial), 0);
}

TEST(AdsShowing, OneFullScreenAdvertAtATime) {
  AdsHarness h;
  auto interstitial = h.ads.CreateInterstitial("i");
  // Asked for before the helper runs its frame, so that one frame loads both adverts.
  interstitial->LoadAd(h.ads.BuildRequest());
  auto rewarded = LoadedRewarded(h, "r");
  interstitial->Show();
  // Refused while the interstitial shows: it is not counted as shown and does not use up the
  // loaded advert.
  rewarded->Show();
  EXPECT_EQ(h.ads.showing()->kind, AdKind::Interstitial);
  EXPECT_EQ(h.ads.shown(AdKind::Rewarded), 0);
  EXPECT_TRUE(rewarded->IsLoaded());  // kept for later

  Command(h, {"close"});
  h.Frames(1);
  rewarded->Show();
  EXPECT_EQ(h.ads.showing()->kind, AdKind::Rewarded);
}

TEST(AdsShowing, AnAdvertReplacedWhileShowingStillReachesItsOwnHandlers) {
  AdsHarness h;
  std::unique_ptr<RewardedAd> ad = LoadedRewarded(h, "first");
  ad->Show();
  // The assignment destroys the first handle while its advert is on screen, so the network has to
  // keep that advert's handlers alive itself.
  ad = h.ads.CreateRewarded("second");  // the app moves on to the next advert at once
  h.Record(*ad, "second");
  ad->LoadAd(h.ads.BuildRequest());
  // Watch acts on the advert that is showing, not on the newest one. "second:loaded" still comes
  // ahead of the reward, as that load was asked for before this command.
  Command(h, {"watch"});
  h.Frames(1);
  EXPECT_EQ(h.what(),
            (std::vector<std::string>{"first:loaded", "second:loaded", "first:reward coins 10", "first:closed"}));
  EXPECT_FALSE(h.ads.fullScreenShowing());
  ad->Show();
  EXPECT_EQ(h.ads.shown(AdKind::Rewarded), 2);
}

TEST(AdsShowing, AClosedHandlerMayReplaceItsOwnAdvert) {
  AdsHarness h;
  std::unique_ptr<RewardedAd> ad = h.ads.CreateRewarded("first");
  std::vector<std::string> senders;
  ad->OnAdClosed([&](RewardedAd&) {
    ad = h.ads.CreateRewarded("second");  // destroys the advert whose handlers are running
    ad->LoadAd(h.ads.BuildRequest());
  });
  // Added after the replacing handler so that it runs once the first handle is gone; its sender
  // must still answer with the old unit.
  ad->OnAdClosed([&](RewardedAd& sender) { senders.push_back(sender.unitId()); });
  ad->LoadAd(h.ads.BuildRequest());
  h.Frames(1);
  ad->Show();
  Command(h, {"close"});
  // The first frame delivers the close, whose handler asks for the new load; the second gives that
  // load a drain point of its own.
  h.Frames(2);
  EXPECT_EQ(senders, std::vector<std::string>{"first"});
  EXPECT_EQ(ad->unitId(), "second");
  EXPECT_TRUE(ad->IsLoaded());
}

}  // namespace
}  // namespace ql::testing
