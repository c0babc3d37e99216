// Reading, checking and building a scene file of 200 objects.
#include <benchmark/benchmark.h>

#include <string>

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
  static void Describe(ClassBuilder<Mover>& c) {
    c.Field("speed", &Mover::speed)
        .Field("direction", &Mover::direction)
        .Field("tint", &Mover::tint)
        .Field("next", &Mover::next)
        .Field("times", &Mover::times);
  }
};

std::string MakeScene(int objects) {
  std::string s = "{\"objects\": [";
  for (int i = 0; i < objects; ++i) {
    std::string n = "o" + std::to_string(i);
    std::string next = "o" + std::to_string((i + 1) % objects);
    s += (i ? "," : "") + std::string("{\"name\": \"") + n + "\", \"tag\": \"obstacles\", \"position\": [" +
         std::to_string(i) + ", 1, 0], \"components\": [{\"class\": \"Mover\", \"speed\": 2.5, \"direction\": [1, 0, 0], " +
         "\"tint\": \"#FFAA00\", \"next\": \"" + next + "\", \"times\": [0.1, 0.2, 0.3]}]}";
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

}  // namespace

BENCHMARK_MAIN();
