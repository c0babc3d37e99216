// Reading, checking and building a scene file of 200 objects; building it again.
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "platform/data/scene_file.h"

namespace {

using namespace ql;

class Mover : public BehaviourOf<Mover> {
 public:
  float speed = 1;
  Vec3 direction;
  Color tint;
  ObjectRef next;
  std::vector<float> times;
  static void Describe(ClassBuilder<Mover>& c);
};

// The same, reused by assignment: a build assigns into what the last build of the file left.
class KeptMover : public BehaviourOf<KeptMover, Mover> {
 public:
  static constexpr bool kReusedByAssignment = true;
  static void Describe(ClassBuilder<KeptMover>& c);
};

template <class Self>
void DescribeMover(ClassBuilder<Self>& c) {
  c.Field("speed", &Mover::speed)
      .Field("direction", &Mover::direction)
      .Field("tint", &Mover::tint)
      .Field("next", &Mover::next)
      .Field("times", &Mover::times);
}
void Mover::Describe(ClassBuilder<Mover>& c) { DescribeMover(c); }
void KeptMover::Describe(ClassBuilder<KeptMover>& c) { DescribeMover(c); }

std::string MakeScene(int objects, const std::string& cls = "Mover") {
  std::string s = "{\"objects\": [";
  for (int i = 0; i < objects; ++i) {
    std::string n = "o" + std::to_string(i);
    std::string next = "o" + std::to_string((i + 1) % objects);
    s += (i ? "," : "") + std::string("{\"name\": \"") + n + "\", \"tag\": \"obstacles\", \"position\": [" +
         std::to_string(i) + ", 1, 0], \"components\": [{\"class\": \"" + cls +
         "\", \"speed\": 2.5, \"direction\": [1, 0, 0], " + "\"tint\": \"#FFAA00\", \"next\": \"" + next +
         "\", \"times\": [0.1, 0.2, 0.3]}]}";
  }
  return s + "]}";
}

void BM_LoadSceneFile200Objects(benchmark::State& state) {
  ClassRegistry::Global().Add<Mover>("Mover");
  const std::string text = MakeScene(200);
  for (auto _ : state) {
    std::string error;
    auto file = ParseSceneFile("bench.json", text, ClassRegistry::Global(), &error);
    if (!file) state.SkipWithError(error.c_str());
    Engine e;
    BuildScene(e, *file);
    benchmark::DoNotOptimize(e.objectCount());
  }
  state.SetLabel("parse, check and build");
}
BENCHMARK(BM_LoadSceneFile200Objects)->Unit(benchmark::kMicrosecond);

// A scene load of a file loaded before: the last build destroyed, the file built again, a frame.
// range(0): 1 when the class is reused by assignment.
void BM_BuildSceneFile200ObjectsAgain(benchmark::State& state) {
  ClassRegistry::Global().Add<Mover>("Mover");
  ClassRegistry::Global().Add<KeptMover>("KeptMover");
  const bool kept = state.range(0) != 0;
  std::string error;
  auto file =
      ParseSceneFile("bench.json", MakeScene(200, kept ? "KeptMover" : "Mover"), ClassRegistry::Global(), &error);
  if (!file) return state.SkipWithError(error.c_str());
  Engine e;
  e.RegisterScene(1, [&](Engine& built) { BuildScene(built, *file); });
  // A frame after each load, as in play: it starts the new behaviours.
  for (int i = 0; i < 2; ++i) {
    e.LoadSceneNow(1);
    e.RunFrame(0.02f);
  }
  const long long before = bench::Allocations();
  for (auto _ : state) {
    e.LoadSceneNow(1);
    e.RunFrame(0.02f);
  }
  state.counters["allocs/load"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.SetLabel(kept ? "destroy and build again, reused by assignment" : "destroy and build again");
}
BENCHMARK(BM_BuildSceneFile200ObjectsAgain)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
