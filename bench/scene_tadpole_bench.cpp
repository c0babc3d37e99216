// The Tadpole scene: a frame during play (update and physics, no picture) and loading the scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <utility>
#include <vector>

#include "games/tadpole/tadpole.h"
#include "platform/render/camera.h"
#include "scene_support.h"

namespace {

using ql::bench::SceneRun;
constexpr float kFrame = 1.0f / 60;

// Plays as a careful player would: every frame it picks, among spots on a grid over the pond and
// the point, the one whose straight swim keeps farthest from every hazard over the next 0.6 s
// (hazards carried on at their present velocity, markers counted as shooters to come), and the
// point when that is safe enough. A lost round is revived once and then played again from a fresh
// scene. Only the frame itself is timed: not the pilot's choice, the revivals or the fresh scenes.
class Autopilot {
 public:
  explicit Autopilot(SceneRun& run) : run_(run) {}

  void Frame(benchmark::State* state) {
    ql::Engine& e = run_.engine();
    quillop::Tadpole* tad = e.FindFirst<quillop::Tadpole>();
    if (tad->gameover) {
      long long before = ql::bench::Allocations();
      if (tad->showrevivemenu) {
        tad->Continue();
      } else {
        coins_ += tad->coin;
        run_.Open(10);
        run_.Call("Tadpole", "dragtostart");
        tad = e.FindFirst<quillop::Tadpole>();
        seen_.clear();
      }
      ++deaths_;
      untimedAllocations_ += ql::bench::Allocations() - before;
    }
    Steer(*tad);
    auto start = std::chrono::steady_clock::now();
    run_.runtime().Frame(kFrame);
    if (state) state->SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }

  int deaths() const { return deaths_; }
  // Coins of every round so far.
  int coins() const { return coins_ + run_.engine().FindFirst<quillop::Tadpole>()->coin; }
  // Allocations made by revivals and fresh scenes, which are not part of a frame of play.
  long long untimedAllocations() const { return untimedAllocations_; }

 private:
  struct Hazard {
    ql::Vec2 at, velocity, half;  // half: a box's half-size, or (radius, 0) for a circle
    bool box;
  };

  void Collect(ql::Engine& e) {
    hazards_.clear();
    for (const char* tag : {"obstacles", "Enemy"}) {
      e.FindAllWithTag(tag, found_);
      for (ql::Object* o : found_) {
        Hazard h{o->position().xy(), {}, {}, false};
        if (auto* box = o->Get<ql::BoxCollider2D>()) {
          h.box = true;
          h.half = box->size * 0.5f;
        } else if (auto* circle = o->Get<ql::CircleCollider2D>()) {
          h.half = {circle->radius, 0};
        }
        for (const auto& [index, was] : seen_)
          if (index == o->id().index) h.velocity = (h.at - was) / kFrame;
        hazards_.push_back(h);
      }
    }
    e.FindAll(markers_);
    for (auto* m : markers_) hazards_.push_back({m->object().position().xy(), {}, {0.45f, 0}, false});
    seen_.clear();
    for (const char* tag : {"obstacles", "Enemy"}) {
      e.FindAllWithTag(tag, found_);
      for (ql::Object* o : found_) seen_.emplace_back(o->id().index, o->position().xy());
    }
  }

  // The least clearance to any hazard along a straight swim from `from` towards `to`.
  float Clearance(ql::Vec2 from, ql::Vec2 to, float speed) const {
    float worst = 10;
    ql::Vec2 d = to - from;
    float length = d.Length();
    for (float t = 0; t <= 0.6f; t += 0.1f) {
      float travelled = std::min(length, speed * t);
      ql::Vec2 p = length > 0 ? from + d * (travelled / length) : from;
      for (const Hazard& h : hazards_) {
        ql::Vec2 c = h.at + h.velocity * t;
        float gap;
        if (h.box) {
          float dx = std::max(std::abs(p.x - c.x) - h.half.x, 0.0f),
                dy = std::max(std::abs(p.y - c.y) - h.half.y, 0.0f);
          gap = std::sqrt(dx * dx + dy * dy);
        } else {
          gap = (p - c).Length() - h.half.x;
        }
        worst = std::min(worst, gap - 0.28f);
      }
    }
    return worst;
  }

  void Steer(quillop::Tadpole& tad) {
    ql::Engine& e = run_.engine();
    Collect(e);
    ql::Vec2 at = tad.object().position().xy();
    ql::Vec2 best = at;
    float bestScore = -1e9f;
    auto consider = [&](ql::Vec2 spot, float bonus) {
      float clear = std::min(Clearance(at, spot, tad.speed), 0.8f);
      float score = clear * 10 + bonus - 0.05f * (spot - at).Length();
      if (score > bestScore) {
        bestScore = score;
        best = spot;
      }
    };
    if (ql::Object* point = e.FindWithTag("Scored")) consider(point->position().xy(), 3);
    consider(at, 0);
    for (float x = -2.4f; x <= 2.41f; x += 0.6f)
      for (float y = -6; y <= 6.01f; y += 0.75f) consider({x, y}, 0);
    ql::Vec3 px = ql::Camera::Main(e)->WorldToScreenPoint({best.x, best.y, 0});
    run_.runtime().input().QueueMove({px.x, px.y});
  }

  SceneRun& run_;
  int deaths_ = 0;
  int coins_ = 0;
  long long untimedAllocations_ = 0;
  std::vector<Hazard> hazards_;
  std::vector<ql::Object*> found_;
  std::vector<quillop::tadprojrctspowner*> markers_;
  std::vector<std::pair<uint32_t, ql::Vec2>> seen_;  // where each hazard was last frame
};

void BM_TadpoleFrameDuringPlay(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  run.Open(10);
  run.Call("Tadpole", "dragtostart");
  Autopilot pilot(run);
  for (int i = 0; i < 1200; ++i) pilot.Frame(nullptr);
  int coinsBefore = pilot.coins(), deathsBefore = pilot.deaths();
  long long allocationsBefore = ql::bench::Allocations(), untimedBefore = pilot.untimedAllocations();
  ql::bench::TimePilotedFrames(state, run.engine(), pilot);
  double frames = static_cast<double>(state.iterations());
  state.counters["play allocs/frame"] =
      static_cast<double>(ql::bench::Allocations() - allocationsBefore - (pilot.untimedAllocations() - untimedBefore)) /
      frames;
  double minutes = frames / 3600.0;
  state.counters["coins/min"] = (pilot.coins() - coinsBefore) / minutes;
  state.counters["deaths/min"] = (pilot.deaths() - deathsBefore) / minutes;
}
BENCHMARK(BM_TadpoleFrameDuringPlay)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LoadTadpoleScene(benchmark::State& state) {
  SceneRun run;
  if (!run.ok()) return state.SkipWithError(run.error().c_str());
  for (auto _ : state) run.Open(10, 1);
  state.SetLabel("destroy the previous scene, build scene 10, one frame");
}
BENCHMARK(BM_LoadTadpoleScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
