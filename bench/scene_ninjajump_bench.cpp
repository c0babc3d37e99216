// The Ninja jump scene: a frame during play (update and physics, no picture) and loading the scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "games/ninjajump/ninjajump.h"
#include "scene_support.h"

namespace {

using ql::bench::SceneRun;
constexpr float kFrame = 1.0f / 60;
constexpr float kGravity = 9.81f * 3;        // the ninja's gravity scale in the scene
constexpr float kFeet = 0.45f, kTop = 0.2f;  // half the ninja's height, half a platform's

// Aims every jump at the middle of the next platform: it works out how many frames of charge
// bring the ninja down there and holds for that long. Lost rounds are revived.
class Autopilot {
 public:
  explicit Autopilot(SceneRun& run) : run_(run) {}
  // Revivals are not timed; `state` is null before the timed loop.
  void Frame(benchmark::State* state) {
    quillop::Ninjajump* ninja = run_.engine().FindFirst<quillop::Ninjajump>();
    // A lost round: the revive offer or the summary is open (not the tenth of a second after a
    // revival, while gameover is still set).
    ql::Object* offer = ninja->Revivemenu.get();
    ql::Object* summary = ninja->gameovermenu.get();
    if (ninja->gameover && ((offer && offer->activeInHierarchy()) || (summary && summary->activeInHierarchy()))) {
      if (state) state->PauseTiming();
      ninja->Continue();
      if (summary) summary->SetActive(false);  // so the finger never lands on it
      if (state) state->ResumeTiming();
    }
    ql::Input& in = run_.runtime().input();
    if (charging_ > 0) {
      if (--charging_ == 0) in.QueueUp(kPixel);
    } else if (!ninja->didjump() && std::abs(ninja->body()->velocity().y) < 1e-3f) {
      if (int frames = ChargeFor(*ninja); frames > 0) {
        in.QueueDown(kPixel);
        charging_ = frames;
      }
    }
    if (ninja->score > lastScore_) scored_ += ninja->score - lastScore_;
    lastScore_ = ninja->score;
    run_.runtime().Frame(kFrame);
  }
  int scored() const { return scored_; }

 private:
  static constexpr ql::Vec2 kPixel{540, 300};

  int ChargeFor(const quillop::Ninjajump& ninja) {
    ql::Vec3 at = ninja.object().position();
    run_.engine().FindAllWithTag("Scored", platforms_);
    const ql::Object* next = nullptr;
    for (const ql::Object* p : platforms_)
      if (p->position().x > at.x + 1 && (!next || p->position().x < next->position().x)) next = p;
    if (!next) return 0;
    ql::Vec3 target = next->position();
    int best = 0;
    float bestMiss = 1e9f;
    for (int n = 1; n <= 30; ++n) {
      float t = static_cast<float>(n - 1) * kFrame;
      float vx = std::fmin(4 + 7 * t, 6.5f), vy = std::fmin(4.5f + 21.7f * t, 13.5f);
      float rise = target.y + kTop - (at.y - kFeet);
      float d = vy * vy - 2 * kGravity * rise;
      if (d < 0) continue;
      float miss = std::abs(at.x + vx * (vy + std::sqrt(d)) / kGravity - target.x);
      if (miss < bestMiss) bestMiss = miss, best = n;
    }
    return best;
  }

  SceneRun& run_;
  std::vector<ql::Object*> platforms_;
  int charging_ = 0;
  int lastScore_ = 0, scored_ = 0;
};

void BM_NinjajumpFrameDuringPlay(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  run.Open(7);
  run.Call("Ninjajump", "TapToStart");
  Autopilot pilot(run);
  for (int i = 0; i < 600; ++i) pilot.Frame(nullptr);
  int scoredBefore = pilot.scored();
  ql::bench::TimePilotedFrames(state, run.engine(), pilot);
  state.counters["jumps/min"] =
      static_cast<double>(pilot.scored() - scoredBefore) * 3600.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NinjajumpFrameDuringPlay)->Unit(benchmark::kMicrosecond);

// Between landings: the ninja stands charging with the finger held, the bar filling.
void BM_NinjajumpFrameHolding(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  run.Open(7);
  run.Call("Ninjajump", "TapToStart");
  for (int i = 0; i < 60; ++i) run.runtime().Frame(kFrame);
  run.runtime().input().QueueDown({540, 300});
  run.runtime().Frame(kFrame);
  ql::bench::FrameCounters counters(run.engine());
  for (auto _ : state) {
    run.runtime().Frame(kFrame);
    counters.Sample();
  }
  counters.Report(state);
}
BENCHMARK(BM_NinjajumpFrameHolding)->Unit(benchmark::kMicrosecond);

void BM_LoadNinjajumpScene(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  for (auto _ : state) run.Open(7, 1);
  state.SetLabel("destroy the previous scene, build scene 7 and its two platforms, one frame");
}
BENCHMARK(BM_LoadNinjajumpScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
