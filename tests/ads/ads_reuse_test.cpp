// Advert records and handles are kept and reused once let go: a new advert must start clean, and
// a handle that outlives its network must stay harmless after another network reuses records.
#include <gtest/gtest.h>

#include "tests/ads/ads_harness.h"

namespace ql::testing {
namespace {

TEST(AdsReuse, AnAdvertInAReusedRecordStartsClean) {
  // How the dropped advert was left: loaded and unshown, shown and closed, or never loaded.
  struct Case {
    const char* name;
    bool load;
    bool showAndClose;
  };
  const Case cases[] = {{"loaded", true, false}, {"shown", true, true}, {"fresh", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsHarness h;
    for (int round = 0; round < 3; ++round) {
      auto old = h.ads.CreateRewarded("old");
      h.Record(*old, "old");
      if (c.load) old->LoadAd(h.ads.BuildRequest());
      h.Frames(1);
      if (c.showAndClose) {
        old->Show();
        h.ads.UserClose();
        h.Frames(1);
      }
      old.reset();
      h.deliveries.clear();

      auto next = h.ads.CreateRewarded("next");
      auto interstitial = h.ads.CreateInterstitial("i");
      EXPECT_EQ(next->unitId(), "next");
      EXPECT_FALSE(next->IsLoaded());
      EXPECT_FALSE(interstitial->IsLoaded());
      next->Show();  // not loaded: nothing shows
      EXPECT_FALSE(h.ads.fullScreenShowing());
      h.Record(*next, "next");
      next->LoadAd(h.ads.BuildRequest());
      h.Frames(1);
      EXPECT_EQ(h.what(), std::vector<std::string>{"next:loaded"});  // none of the old handlers
      EXPECT_TRUE(next->IsLoaded());
    }
  }
}

TEST(AdsReuse, AHandleOutlivingItsNetworkStaysHarmlessWhenAnotherReusesRecords) {
  auto first = std::make_unique<AdsHarness>();
  auto stale = first->ads.CreateRewarded("stale");
  auto staleBanner = first->ads.CreateBanner("b", AdSize::Banner, AdPosition::Bottom);
  stale->LoadAd(first->ads.BuildRequest());
  first->Frames(1);
  ASSERT_TRUE(stale->IsLoaded());
  first.reset();

  AdsHarness second;
  // Records let go of by the first network's own adverts serve these.
  std::unique_ptr<RewardedAd> fresh[3];
  for (auto& ad : fresh) {
    ad = second.ads.CreateRewarded("fresh");
    second.Record(*ad, "fresh");
    ad->LoadAd(second.ads.BuildRequest());
  }
  second.Frames(1);

  EXPECT_FALSE(stale->IsLoaded());
  stale->LoadAd({});
  stale->Show();
  staleBanner->LoadAd({});
  second.Frames(1);
  EXPECT_EQ(second.ads.requests(AdKind::Rewarded), 3);
  EXPECT_EQ(second.ads.requests(AdKind::Banner), 0);
  EXPECT_FALSE(second.ads.fullScreenShowing());
  EXPECT_EQ(stale->unitId(), "stale");
  stale.reset();  // must not report to the second network
  staleBanner.reset();

  for (auto& ad : fresh) EXPECT_TRUE(ad->IsLoaded());
  fresh[1]->Show();
  EXPECT_TRUE(second.ads.fullScreenShowing());
  second.ads.UserWatch();
  second.Frames(1);
  EXPECT_EQ(second.what(), (std::vector<std::string>{"fresh:loaded", "fresh:loaded", "fresh:loaded",
                                                     "fresh:reward coins 10", "fresh:closed"}));
}

}  // namespace
}  // namespace ql::testing
