// The Dash ball scene: a frame during play (update, the 3D physics step and visibility, no
// picture), loading the scene, and how long a reacting player survives.
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <vector>

#include "games/dashball/dashball.h"
#include "scene_support.h"

namespace {

using ql::bench::SceneRun;
constexpr float kFrame = 1.0f / 60;

// Plays like a quick player: it turns back before an end of the strip, and turns when running on
// would meet an obstacle sooner than turning would. It sees the obstacles where they are and
// knows how fast they come, nothing of the spawns to come; its taps land `reactionFrames` after
// it decides.
class Autopilot {
 public:
  static constexpr float kHorizon = 1.5f, kEdge = 4.9f, kBallRadius = 0.45f, kPad = 0.05f;

  explicit Autopilot(SceneRun& run, int reactionFrames = 0)
      : run_(run), finger_(run.runtime().input()), pending_(static_cast<size_t>(reactionFrames), false) {}
  // Revivals are not timed; `state` is null outside the timed loop. True while the round runs.
  bool Frame(benchmark::State* state, bool revive = true) {
    quillop::dashball* ball = run_.engine().FindFirst<quillop::dashball>();
    if (ball->gameover) {
      if (!revive) return false;
      if (state) state->PauseTiming();
      ++deaths_;
      ball->Continue();
      if (state) state->ResumeTiming();
    }
    // A tap is a press and a release: never two presses in a row.
    const size_t n = pending_.size();
    bool previous = n == 0 ? lastTap_ : pending_[(head_ + n - 1) % n] != 0;
    const bool tap = !previous && ShouldTap(*ball);
    if (n == 0) {
      lastTap_ = tap;
    } else {
      lastTap_ = pending_[head_] != 0;
      pending_[head_] = tap;
      head_ = (head_ + 1) % n;
    }
    finger_.Step(lastTap_);
    run_.runtime().Frame(kFrame);
    return true;
  }
  int deaths() const { return deaths_; }

 private:
  struct Box {
    float x, z, hx, hz;
  };

  bool ShouldTap(const quillop::dashball& ball) {
    if (!ball.fieldReady()) return false;
    int flips = 0;
    for (char t : pending_) flips += t ? 1 : 0;
    if (ball.direction().z == 0) return flips == 0;
    // Taps decided but not yet landed will have turned the ball by then.
    float dir = flips % 2 ? -ball.direction().z : ball.direction().z;
    // It plans for where things will be when its tap lands.
    const float lead = static_cast<float>(pending_.size()) * kFrame;
    float z = ball.object().position().z + dir * ball.speed * lead;
    if (z * dir > kEdge) return true;
    float v = run_.engine().FindFirst<quillop::obstaclespown>()->obstaclespeedmoment;
    run_.engine().FindAllWithTag("obstacles", found_);
    boxes_.clear();
    for (ql::Object* o : found_) {
      ql::Vec3 p = o->position(), s = o->lossyScale();
      boxes_.push_back({p.x - v * lead, p.z, s.x * 0.5f, s.z * 0.5f});
    }
    float keep = FirstHit(z, dir, ball.speed, v);
    return keep < kHorizon && FirstHit(z, -dir, ball.speed, v) > keep;
  }
  // When the ball, turning back at the ends, first meets an obstacle; infinity for never.
  float FirstHit(float z, float dir, float speed, float v) const {
    for (float t = 0; t < kHorizon; t += kFrame) {
      for (const Box& b : boxes_)
        if (std::fabs(b.x - v * t) < b.hx + kBallRadius + kPad && std::fabs(b.z - z) < b.hz + kBallRadius + kPad)
          return t;
      z += dir * speed * kFrame;
      if (z * dir > kEdge) dir = -dir;
    }
    return std::numeric_limits<float>::infinity();
  }

  SceneRun& run_;
  ql::bench::Finger finger_;
  std::vector<ql::Object*> found_;
  std::vector<Box> boxes_;
  // Taps decided but not yet landed: a ring of fixed length, oldest at head_ (a deque allocates
  // as it moves along).
  std::vector<char> pending_;
  size_t head_ = 0;
  bool lastTap_ = false;
  int deaths_ = 0;
};

void BM_DashballFrameDuringPlay(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  run.Open(5);
  Autopilot pilot(run);
  // Five simulated minutes: kept storage fills slowly, as each template's most clones alive at once
  // creeps up.
  for (int i = 0; i < 18000; ++i) pilot.Frame(nullptr);
  int deathsBefore = pilot.deaths();
  ql::bench::TimePilotedFrames(state, run.engine(), pilot);
  state.counters["deaths/min"] =
      static_cast<double>(pilot.deaths() - deathsBefore) * 3600.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DashballFrameDuringPlay)->Unit(benchmark::kMicrosecond);

void BM_LoadDashballScene(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  for (auto _ : state) run.Open(5, 1);
  state.SetLabel("destroy the previous scene, build scene 5, one frame");
}
BENCHMARK(BM_LoadDashballScene)->Unit(benchmark::kMicrosecond);

// Fairness, not speed: fresh rounds played by the autopilot with a player's reaction time (the
// argument, in frames) until their first game over, at most two minutes each; the share that
// lasts the first minute and the mean score.
void BM_DashballRoundsSurvived(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  int rounds = 0, firstMinute = 0;
  double scores = 0;
  for (auto _ : state) {
    run.Open(5);
    Autopilot pilot(run, static_cast<int>(state.range(0)));
    int frames = 0;
    while (frames < 7200 && pilot.Frame(nullptr, /*revive=*/false)) ++frames;
    ++rounds;
    if (frames >= 3600) ++firstMinute;
    scores += run.engine().FindFirst<quillop::dashball>()->score;
  }
  state.counters["firstMinute"] = static_cast<double>(firstMinute) / rounds;
  state.counters["meanScore"] = scores / rounds;
}
BENCHMARK(BM_DashballRoundsSurvived)->Unit(benchmark::kMillisecond)->Iterations(40)->Arg(0)->Arg(15)->Arg(24);

}  // namespace

BENCHMARK_MAIN();
