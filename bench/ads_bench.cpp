// What the advert network adds to a frame: nothing when idle, one round trip to its thread when
// the app asked for something in the frame before.
#include <benchmark/benchmark.h>

#include <memory>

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
