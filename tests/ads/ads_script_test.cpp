// The script hooks: the `ads` command's words, its errors, and the counter paths.
#include <gtest/gtest.h>

#include "tests/ads/ads_harness.h"

namespace ql::testing {
namespace {

TEST(AdsScript, CountersFollowRequestsLoadsAndShows) {
  AdsHarness h;
  auto banner = h.ads.CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
  auto interstitial = h.ads.CreateInterstitial("i");
  auto rewarded = h.ads.CreateRewarded("r");
  banner->LoadAd(h.ads.BuildRequest());
  interstitial->LoadAd(h.ads.BuildRequest());
  interstitial->LoadAd(h.ads.BuildRequest());
  std::string error;
  // Fill goes off before the rewarded request, so that request is counted but no load follows.
  ASSERT_TRUE(HandleAdsCommand(h.ads, {"fill", "off", "rewarded"}, &error)) << error;
  rewarded->LoadAd(h.ads.BuildRequest());
  h.Frames(1);
  interstitial->Show();
  rewarded->Show();  // failed to load: not shown

  struct Case {
    const char* path;
    std::optional<int64_t> value;
  };
  // The banner counts as shown through loading alone, with no Show call. The interstitial has two
  // requests and two loads but one show. An unknown kind, an unknown counter or an incomplete path
  // gives no value, which keeps a mistyped path apart from a true count of 0.
  const Case cases[] = {
      {"requests.banner", 1},
      {"requests.interstitial", 2},
      {"requests.rewarded", 1},
      {"loaded.banner", 1},
      {"loaded.interstitial", 2},
      {"loaded.rewarded", 0},
      {"shown.banner", 1},
      {"shown.interstitial", 1},
      {"shown.rewarded", 0},
      {"shown.popup", std::nullopt},
      {"clicks.banner", std::nullopt},
      {"shown", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(AdsPath(h.ads, c.path), c.value) << c.path;
}

TEST(AdsScript, BadCommandsAreErrorsThatSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // No advert is ever created here, so watch and close reach their "no advert" errors. "close now"
  // complains of its argument instead, which shows that arguments are checked first.
  const Case cases[] = {
      {{}, "ads needs fill, watch or close"},
      {{"skip"}, "unknown command \"skip\""},
      {{"fill"}, "ads fill takes on or off"},
      {{"fill", "maybe"}, "ads fill takes on or off"},
      {{"fill", "on", "video"}, "unknown advert kind \"video\""},
      {{"fill", "on", "banner", "extra"}, "ads fill takes on or off"},
      {{"watch"}, "ads watch: no advert is showing"},
      {{"close"}, "ads close: no advert is showing"},
      {{"close", "now"}, "ads close takes no arguments"},
  };
  AdsHarness h;
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(HandleAdsCommand(h.ads, c.args, &error));
    // Matches part of the text, so the message may say more around it.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(AdsScript, AClosingAdvertTakesNoSecondCommand) {
  AdsHarness h;
  auto rewarded = h.ads.CreateRewarded("r");
  rewarded->LoadAd(h.ads.BuildRequest());
  h.Frames(1);
  rewarded->Show();
  std::string error;
  // No frame runs between the two commands, so the close is still pending when watch arrives.
  // Watch must be refused, or an advert closed early could still pay.
  ASSERT_TRUE(HandleAdsCommand(h.ads, {"close"}, &error));
  EXPECT_FALSE(HandleAdsCommand(h.ads, {"watch"}, &error));
  EXPECT_NE(error.find("already closing"), std::string::npos) << error;
}

TEST(AdsScript, FillWordsReachTheRightKinds) {
  AdsHarness h;
  std::string error;
  // Without a kind the word applies to all three; the second command then turns only the banner
  // back on. In the reverse order the banner would end up off too.
  ASSERT_TRUE(HandleAdsCommand(h.ads, {"fill", "off"}, &error));
  ASSERT_TRUE(HandleAdsCommand(h.ads, {"fill", "on", "banner"}, &error));
  EXPECT_TRUE(h.ads.fill(AdKind::Banner));
  EXPECT_FALSE(h.ads.fill(AdKind::Interstitial));
  EXPECT_FALSE(h.ads.fill(AdKind::Rewarded));
}

}  // namespace
}  // namespace ql::testing
