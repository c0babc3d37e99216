// What the advert network adds to a frame: nothing when idle, one round trip to its thread when
// the app asked for something in the frame before.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/alloc_counter.h"
#include "platform/ads/ads.h"
#include "platform/core/core.h"

namespace {

struct Rig {
  explicit Rig(ql::AdNetworkMode mode) {
    ql::AdNetworkOptions options;
    options.mode = mode;
    options.clock = [this] { return clock; };
    ads = &engine.AddSystem(std::make_unique<ql::LocalAdNetwork>(engine.log(), options));
  }
  double clock = 0;
  ql::Engine engine;
  ql::LocalAdNetwork* ads = nullptr;
};

void BM_HeadlessFrameIdle(benchmark::State& state) {
  Rig rig(ql::AdNetworkMode::Headless);
  for (auto _ : state) rig.engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_HeadlessFrameIdle);

// The frame after a request: the batch goes out at step 1 and is waited for at step 6.
void BM_HeadlessFrameAfterALoad(benchmark::State& state) {
  Rig rig(ql::AdNetworkMode::Headless);
  auto ad = rig.ads->CreateRewarded("r");
  for (auto _ : state) {
    ad->LoadAd({});
    rig.engine.RunFrame(1.0f / 60);
  }
}
BENCHMARK(BM_HeadlessFrameAfterALoad);

void ReportAllocations(benchmark::State& state, long long before, const char* name) {
  state.counters[name] =
      static_cast<double>(ql::bench::Allocations() - before) / static_cast<double>(state.iterations());
}

// The shell's whole advert cycle, as after every shown rewarded advert: a new advert with three
// small handlers, its load, its showing, the user watching it to the end, the old one let go.
void BM_HeadlessRewardedCycle(benchmark::State& state) {
  Rig rig(ql::AdNetworkMode::Headless);
  int events = 0;
  int* counter = &events;
  auto cycle = [&](std::unique_ptr<ql::RewardedAd>& ad) {
    ad = rig.ads->CreateRewarded("ca-app-pub-0000000000000000/0000000000");
    ad->OnAdLoaded([counter](ql::RewardedAd&) { ++*counter; });
    ad->OnUserEarnedReward([counter](ql::RewardedAd&, const ql::Reward&) { ++*counter; });
    ad->OnAdClosed([counter](ql::RewardedAd&) { ++*counter; });
    ad->LoadAd({});
    rig.engine.RunFrame(1.0f / 60);
    ad->Show();
    rig.ads->UserWatch();
    rig.engine.RunFrame(1.0f / 60);
    rig.engine.RunFrame(1.0f / 60);
  };
  std::unique_ptr<ql::RewardedAd> ad;
  for (int i = 0; i < 4; ++i) cycle(ad);  // warm-up: the kept storage fills
  const long long before = ql::bench::Allocations();
  for (auto _ : state) cycle(ad);
  ReportAllocations(state, before, "allocs/cycle");
  if (events == 0) state.SkipWithError("no events delivered");
}
BENCHMARK(BM_HeadlessRewardedCycle);

// Desktop mode syncs with the thread every frame, since its clock moves.
void BM_DesktopFrame(benchmark::State& state) {
  Rig rig(ql::AdNetworkMode::Desktop);
  for (auto _ : state) {
    rig.clock += 1.0 / 60;
    rig.engine.RunFrame(1.0f / 60);
  }
}
BENCHMARK(BM_DesktopFrame);

}  // namespace

BENCHMARK_MAIN();
