// The Hop ball scene: a frame during play (update and physics, no picture) and loading the scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "games/hopball/hopball.h"
#include "scene_support.h"

namespace {

using ql::bench::SceneRun;
constexpr float kFrame = 1.0f / 60;

// Aims for the nearest basket still to score: while the ball falls, it taps when the ball would
// land short of the basket and a tap now would not carry it past. After a miss it stops tapping;
// the lost round is revived.
class Autopilot {
 public:
  explicit Autopilot(SceneRun& run) : run_(run), finger_(run.runtime().input()) {}
  // Revivals are not timed; `state` is null before the timed loop.
  void Frame(benchmark::State* state) {
    quillop::Hopball* ball = run_.engine().FindFirst<quillop::Hopball>();
    if (ball->gameover) {
      if (state) state->PauseTiming();
      ball->Continue();
      // From the second loss on the summary opened: close it, so the finger never lands on it.
      if (ql::Object* summary = ball->gameovermenu.get()) summary->SetActive(false);
      if (state) state->ResumeTiming();
    }
    finger_.Step(ShouldTap(*ball));
    run_.runtime().Frame(kFrame);
  }
  int scored() const { return scored_; }

 private:
  bool ShouldTap(quillop::Hopball& ball) {
    ql::Rigidbody2D& body = *ball.body();
    if (body.gravityScale == 0) return true;
    ql::Vec3 p = ball.object().position();
    ql::Vec2 v = body.velocity();
    run_.engine().FindAll(baskets_);
    ql::Object* target = nullptr;
    for (quillop::Basketholder* b : baskets_) {
      ql::Object& o = b->object();
      auto* zone = o.Get<ql::BoxCollider2D>();
      if (zone && zone->enabled() && o.position().x > p.x - 0.2f && (!target || o.position().x < target->position().x))
        target = &o;
    }
    if (ball.score != lastScore_) scored_ += ball.score > lastScore_ ? ball.score - lastScore_ : 0;
    lastScore_ = ball.score;
    if (!target) return false;  // missed: let the round end and revive it
    if (v.y >= 0) return false;
    ql::Vec3 t = target->position();
    float rim = t.y + 1.15f;
    ql::Vec2 tapVelocity = ql::Vec2(2, 2) + ball.jumpforce * ball.power * 0.02f;
    return p.y < -4.5f || (Landing(p.xy(), v, rim) < t.x - 0.45f && Landing(p.xy(), tapVelocity, rim) <= t.x + 0.3f) ||
           (p.y < rim - 0.2f && p.x < t.x - 1.2f);
  }
  // Where the ball comes down through `height` with no further tap.
  static float Landing(ql::Vec2 at, ql::Vec2 v, float height) {
    const float g = 9.81f * quillop::Hopball::kFlyingGravity;
    float d = v.y * v.y - 2 * g * (height - at.y);
    return d < 0 ? -1e9f : at.x + v.x * (v.y + std::sqrt(d)) / g;
  }

  SceneRun& run_;
  std::vector<quillop::Basketholder*> baskets_;
  ql::bench::Finger finger_;
  int lastScore_ = 0, scored_ = 0;
};

void BM_HopballFrameDuringPlay(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  run.Open(6);
  run.Call("Hopball", "TapToStart");
  Autopilot pilot(run);
  for (int i = 0; i < 600; ++i) pilot.Frame(nullptr);
  int scoredBefore = pilot.scored();
  ql::bench::TimePilotedFrames(state, run.engine(), pilot);
  state.counters["baskets/min"] =
      static_cast<double>(pilot.scored() - scoredBefore) * 3600.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HopballFrameDuringPlay)->Unit(benchmark::kMicrosecond);

void BM_LoadHopballScene(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  for (auto _ : state) run.Open(6, 1);
  state.SetLabel("destroy the previous scene, build scene 6, one frame");
}
BENCHMARK(BM_LoadHopballScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
