// Runs the real app headless for scene benchmarks: the same data, classes and systems as the
// game, the picture off (as in soak runs), its store in a fresh folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/app_definition.h"
#include "platform/host/runtime.h"

namespace ql::bench {

class SceneRun {
 public:
  SceneRun() {
    dir_ = std::filesystem::temp_directory_path() / ("quillop-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    RuntimeConfig config;
    config.assetsDir = QL_ASSETS;
    config.dataDir = dir_.string();
    runtime_ = std::make_unique<Runtime>(config);
    std::string error;
    ok_ = runtime_->Init(quillop::MakeApp(), &error);
    error_ = error;
    if (ok_) {
      runtime_->Launch();
      runtime_->Frame(1.0f / 60);
    }
  }
  ~SceneRun() {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  Runtime& runtime() { return *runtime_; }
  Engine& engine() { return runtime_->engine(); }

  // Loads `scene` and runs `frames` frames of it.
  void Open(int scene, int frames = 2) {
    engine().LoadScene(scene);
    for (int i = 0; i < frames; ++i) runtime_->Frame(1.0f / 60);
  }
  bool Call(const std::string& cls, const std::string& op) {
    const ClassInfo* info = ClassRegistry::Global().Find(cls);
    Behaviour* b = info ? engine().FindFirstOfType(info->type) : nullptr;
    auto it = info ? info->operations.find(op) : decltype(info->operations.end()){};
    if (!b || it == info->operations.end()) return false;
    it->second(*b);
    return true;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<Runtime> runtime_;
  bool ok_ = false;
  std::string error_;
};

// A finger for autopilots: a tap is a press in one frame and the release in the next.
class Finger {
 public:
  explicit Finger(Input& input, Vec2 at = {540, 900}) : input_(input), at_(at) {}
  // Releases a held press, or presses when asked to.
  void Step(bool wantTap) {
    if (held_) {
      input_.QueueUp(at_);
      held_ = false;
    } else if (wantTap) {
      input_.QueueDown(at_);
      held_ = true;
    }
  }

 private:
  Input& input_;
  Vec2 at_;
  bool held_ = false;
};

// Live objects and heap allocations per frame over a benchmark's timed loop.
class FrameCounters {
 public:
  explicit FrameCounters(Engine& engine) : engine_(engine), allocations_(Allocations()) {}
  void Sample() { objects_ += engine_.objectCount(); }
  void Report(benchmark::State& state) const {
    double frames = static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(objects_) / frames;
    state.counters["allocs/frame"] = static_cast<double>(Allocations() - allocations_) / frames;
  }

 private:
  Engine& engine_;
  long long allocations_;
  size_t objects_ = 0;
};

// The timed loop of a "frame during play" benchmark: the pilot's frames (it pauses the timing
// itself for what it does between them), with objects and allocations per frame reported.
template <class Pilot>
void TimePilotedFrames(benchmark::State& state, Engine& engine, Pilot& pilot) {
  FrameCounters counters(engine);
  for (auto _ : state) {
    pilot.Frame(&state);
    counters.Sample();
  }
  counters.Report(state);
}

}  // namespace ql::bench
