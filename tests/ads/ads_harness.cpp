/*
 * Runs an engine whose probes note the current frame step, so that a test can tell when an advert
 * event reached a handler. StepProbe writes the number as the engine calls it, while UpdateProbe
 * writes 5 and runs the one function a test may have left. The handlers set by Record stamp each
 * event with the frame, step and thread of that moment.
 */
#include <gtest/gtest.h>

#include "tests/ads/ads_harness.h"

namespace ql::testing {

namespace {

class StepProbe final : public EngineSystem {
 public:
  explicit StepProbe(int& step) : step_(step) {}
  void SampleInput(Engine&) override { step_ = 1; }
  void StepPhysics(Engine&, float) override { step_ = 3; }
  void DeliverUiEvents(Engine&) override { step_ = 4; }
  void DrainEvents(Engine&) override { step_ = 6; }
  void UpdateVisibility(Engine&) override { step_ = 7; }

 private:
  int& step_;
};

class UpdateProbe final : public BehaviourOf<UpdateProbe> {
 public:
  AdsHarness* harness = nullptr;
  void OnUpdate() override {
    harness->step = 5;
    // A moved-from std::function is in an unspecified state, so the member is emptied by hand.
    // Doing so before the call lets fn queue another function for the next frame.
    if (auto fn = std::move(harness->nextUpdate)) {
      harness->nextUpdate = nullptr;
      fn();
    }
  }
};

}  // namespace

// The comma expression adds the probe ahead of the network: step must already be 6 when the
// network drains, or deliveries would carry an earlier number.
AdsHarness::AdsHarness(AdNetworkOptions options)
    : ads((engine.AddSystem(std::make_unique<StepProbe>(step)),
           engine.AddSystem(std::make_unique<LocalAdNetwork>(engine.log(), std::move(options))))) {
  engine.CreateObject("probe").Add<UpdateProbe>().harness = this;
}

void AdsHarness::Frames(int count) {
  for (int i = 0; i < count; ++i) engine.RunFrame(1.0f / 60);
}

void AdsHarness::DuringNextUpdate(std::function<void()> fn) { nextUpdate = std::move(fn); }

void AdsHarness::Record(RewardedAd& ad, const std::string& name) {
  // Copied, because the handlers may run after a test has destroyed the handle that ad refers to.
  std::string unit = ad.unitId();
  auto record = [this, name, unit](RewardedAd& sender, std::string what) {
    if (sender.unitId() != unit) what += " (wrong sender)";
    deliveries.push_back({name + ":" + what, engine.time().frame, step, std::this_thread::get_id() == mainThread});
  };
  ad.OnAdLoaded([record](RewardedAd& s) { record(s, "loaded"); });
  ad.OnUserEarnedReward([record](RewardedAd& s, const Reward& r) {
    record(s, "reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
  });
  ad.OnAdClosed([record](RewardedAd& s) { record(s, "closed"); });
}

std::vector<std::string> AdsHarness::what() const {
  std::vector<std::string> out;
  for (const Delivery& d : deliveries) out.push_back(d.what);
  return out;
}

::testing::AssertionResult AdsHarness::AllAtDrainPointOnMainThread() const {
  for (const Delivery& d : deliveries) {
    if (d.step != 6) return ::testing::AssertionFailure() << d.what << " arrived at step " << d.step;
    if (!d.onMainThread) return ::testing::AssertionFailure() << d.what << " arrived on another thread";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace ql::testing
