// Desktop mode on an injected clock: loads take their random delay, full-screen adverts count down
// and a rewarded one pays only when watched to the end.
#include <gtest/gtest.h>

#include <memory>

#include "tests/ads/ads_harness.h"

namespace ql::testing {
namespace {

class DesktopAds : public ::testing::Test {
 protected:
  static AdNetworkOptions Options(double* clock, uint64_t seed = 7) {
    AdNetworkOptions o;
    o.mode = AdNetworkMode::Desktop;
    o.seed = seed;
    o.screenWidth = 720;
    o.screenHeight = 1280;
    o.pixelsPerDp = 2;
    o.clock = [clock] { return *clock; };
    return o;
  }
  // Frames of 1/16 s (exact in binary) on the clock, until `seconds` have passed.
  void Run(AdsHarness& h, double seconds) {
    for (double end = clock + seconds - 1e-9; clock < end;) {
      clock += 0.0625;
      h.Frames(1);
    }
  }
  void LoadRewarded(AdsHarness& h) {
    ad = h.ads.CreateRewarded("r");
    h.Record(*ad, "r");
    ad->LoadAd(h.ads.BuildRequest());
    Run(h, 1.6);
    ASSERT_TRUE(ad->IsLoaded());
  }

  double clock = 100;
  std::unique_ptr<RewardedAd> ad;
};

// When each of `count` adverts asked at the same moment loaded, in seconds after asking.
std::vector<double> LoadDelays(uint64_t seed, int count) {
  double clock = 0;
  AdNetworkOptions o;
  o.mode = AdNetworkMode::Desktop;
  o.seed = seed;
  o.clock = [&clock] { return clock; };
  AdsHarness h(o);
  std::vector<std::unique_ptr<InterstitialAd>> ads;
  std::vector<double> delays(count, -1);
  for (int i = 0; i < count; ++i) {
    ads.push_back(h.ads.CreateInterstitial("i"));
    ads.back()->LoadAd(h.ads.BuildRequest());
  }
  for (int frame = 0; frame < 40; ++frame) {
    clock += 0.0625;
    h.Frames(1);
    for (int i = 0; i < count; ++i)
      if (delays[i] < 0 && ads[i]->IsLoaded()) delays[i] = clock;
  }
  return delays;
}

TEST_F(DesktopAds, ALoadCompletesAfterItsRandomDelay) {
  std::vector<double> delays = LoadDelays(7, 20);
  double shortest = 9, longest = 0;
  for (double d : delays) {
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
  }
  // Frames are 1/16 s apart, so a delay shows up within one frame after it ends.
  EXPECT_GE(shortest, 0.3);
  EXPECT_LE(longest, 1.5 + 0.0625);
  EXPECT_GT(longest - shortest, 0.2);  // drawn, not fixed
  EXPECT_EQ(LoadDelays(7, 20), delays);
  EXPECT_NE(LoadDelays(8, 20), delays);
}

TEST_F(DesktopAds, TheNetworkDrawsNothingFromTheEnginesRandomSource) {
  AdsHarness h(Options(&clock));
  uint64_t before = Random(h.engine.random()).NextU64();
  LoadRewarded(h);
  EXPECT_EQ(h.engine.random().NextU64(), before);
}

TEST_F(DesktopAds, FillOffFailsAfterTheDelay) {
  AdsHarness h(Options(&clock));
  h.ads.SetFill(false);
  auto banner = h.ads.CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
  banner->LoadAd(h.ads.BuildRequest());
  Run(h, 0.25);
  EXPECT_FALSE(h.engine.log().Contains("no fill"));
  Run(h, 1.3);
  EXPECT_TRUE(h.engine.log().Contains("ads: no fill for banner \"b\""));
  EXPECT_FALSE(h.ads.banner().shown);
}

TEST_F(DesktopAds, ARewardedAdvertPaysOnlyWhenWatchedToTheEnd) {
  AdsHarness h(Options(&clock));
  LoadRewarded(h);
  ad->Show();
  Run(h, 2);
  AdPage page = *h.ads.showing();
  EXPECT_NEAR(page.secondsLeft, 3, 1e-3);
  EXPECT_TRUE(page.closeAvailable);
  EXPECT_TRUE(h.ads.UserClose());
  h.Frames(1);
  EXPECT_EQ(h.what(), (std::vector<std::string>{"r:loaded", "r:closed"}));

  ad->LoadAd(h.ads.BuildRequest());
  Run(h, 1.6);
  ad->Show();
  Run(h, 5);
  page = *h.ads.showing();  // paid, and still showing until the user closes it
  EXPECT_EQ(page.secondsLeft, 0);
  EXPECT_TRUE(page.rewardEarned);
  EXPECT_EQ(h.what().back(), "r:reward coins 10");
  Run(h, 3);
  EXPECT_TRUE(h.ads.PressAt({page.closeControl.x + 1, page.closeControl.y + 1}));
  h.Frames(1);
  EXPECT_EQ(h.what(), (std::vector<std::string>{"r:loaded", "r:closed", "r:loaded", "r:reward coins 10", "r:closed"}));
  EXPECT_TRUE(h.AllAtDrainPointOnMainThread());
}

TEST_F(DesktopAds, AnInterstitialCanBeClosedOnceItsCountdownEnds) {
  AdsHarness h(Options(&clock));
  auto interstitial = h.ads.CreateInterstitial("i");
  interstitial->LoadAd(h.ads.BuildRequest());
  Run(h, 1.6);
  interstitial->Show();
  AdPage page = *h.ads.showing();
  // 48 dp at 2 px/dp, 16 dp in from the top-right of 720 x 1280.
  EXPECT_EQ(page.closeControl.x, 720 - 32 - 96);
  EXPECT_EQ(page.closeControl.y, 1280 - 32 - 96);
  Vec2 onClose{page.closeControl.x + 48, page.closeControl.y + 48};

  Run(h, 4.9);
  EXPECT_FALSE(h.ads.showing()->closeAvailable);
  EXPECT_TRUE(h.ads.PressAt(onClose));  // taken from the game, but too early to close
  h.Frames(1);
  EXPECT_TRUE(h.ads.fullScreenShowing());

  Run(h, 0.1);
  EXPECT_TRUE(h.ads.showing()->closeAvailable);
  EXPECT_TRUE(h.ads.PressAt({10, 10}));  // off the control
  h.Frames(1);
  EXPECT_TRUE(h.ads.fullScreenShowing());
  EXPECT_TRUE(h.ads.PressAt(onClose));
  h.Frames(1);
  EXPECT_FALSE(h.ads.fullScreenShowing());
  EXPECT_FALSE(h.ads.PressAt(onClose));  // nothing showing: the game's press
}

TEST_F(DesktopAds, TheBannerDocksAtTheBottom) {
  AdsHarness h(Options(&clock));
  auto banner = h.ads.CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
  EXPECT_FALSE(h.ads.banner().shown);
  banner->LoadAd(h.ads.BuildRequest());
  Run(h, 1.6);
  BannerState state = h.ads.banner();
  EXPECT_TRUE(state.shown);
  EXPECT_EQ(state.height, 100);
  EXPECT_EQ(state.area.y, 0);
  EXPECT_EQ(state.area.x, (720 - 640) / 2);
  EXPECT_EQ(state.area.width, 640);
  banner.reset();
  EXPECT_FALSE(h.ads.banner().shown);
}

}  // namespace
}  // namespace ql::testing
