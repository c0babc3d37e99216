// The scene run time: frames, instantiation, lookups and routines.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/core/core.h"

namespace {

using namespace ql;

class Spinner : public BehaviourOf<Spinner> {
 public:
  float angle = 0;
  void OnUpdate() override {
    // Scaled by frame time: a frame of 1/60 s adds 1.5 to angle and so moves x by 0.0015.
    angle += 90.0f * engine().time().deltaTime;
    object().SetLocalPosition({angle * 0.001f, 0, 0});
  }
};

class Waiter : public BehaviourOf<Waiter> {
 public:
  long long resumed = 0;
  // The loop has no exit, so the routine stays waiting for as long as it is kept, and resumed
  // grows by one after each wait.
  Routine Loop() {
    for (;;) {
      co_await NextFrame{};
      ++resumed;
    }
  }
};

// Call this after the timing loop, with before read just ahead of it: the difference is divided by
// the iteration count, so 50 allocations over 100 iterations report 0.5.
void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
}

void BM_FrameEmptyScene(benchmark::State& state) {
  Engine e;
  // This frame runs before the counter is read, which keeps first-frame allocations out of the
  // result.
  e.RunFrame(1.0f / 60);
  long long before = bench::Allocations();
  for (auto _ : state) e.RunFrame(1.0f / 60);
  ReportAllocations(state, before);
}
BENCHMARK(BM_FrameEmptyScene);

void BM_Frame1000UpdatingObjects(benchmark::State& state) {
  Engine e;
  for (int i = 0; i < 1000; ++i) e.CreateObject("o").Add<Spinner>();
  for (int i = 0; i < 3; ++i) e.RunFrame(1.0f / 60);
  long long before = bench::Allocations();
  for (auto _ : state) e.RunFrame(1.0f / 60);
  ReportAllocations(state, before);
}
BENCHMARK(BM_Frame1000UpdatingObjects);

void BM_InstantiateAndDestroy10ObjectTemplate(benchmark::State& state) {
  Engine e;
  Object& root = e.CreateTemplate("t");
  root.Add<Spinner>();
  for (int i = 0; i < 9; ++i) e.CreateTemplateChild(root, "c").Add<Spinner>();
  for (auto _ : state) {
    // Each iteration covers the clone of a root and 9 children, its destruction and a whole frame,
    // so the time is not that of instantiation alone.
    Object& clone = e.Instantiate(root, {1, 2, 0});
    e.Destroy(clone);
    e.RunFrame(1.0f / 60);
  }
}
BENCHMARK(BM_InstantiateAndDestroy10ObjectTemplate);

struct Rare : BehaviourOf<Rare> {};

void BM_LookupAmong1000(benchmark::State& state) {
  Engine e;
  for (int i = 0; i < 1000; ++i) {
    Object& o = e.CreateObject("o");
    o.Add<Spinner>();
    // Only the last of the 1000 objects gets "Player", so a search in creation order would pass
    // 999 others first. The single Rare is likewise created after them all.
    o.SetTag(i == 999 ? "Player" : "obstacles");
  }
  e.CreateObject("rare").Add<Rare>();
  // Argument 1 times the tag lookup and argument 0 the class lookup.
  bool byTag = state.range(0) == 1;
  long long before = bench::Allocations();
  for (auto _ : state) {
    if (byTag)
      benchmark::DoNotOptimize(e.FindWithTag("Player"));
    else
      benchmark::DoNotOptimize(e.FindFirst<Rare>());
  }
  ReportAllocations(state, before);
  state.SetLabel(byTag ? "first with a tag" : "first of a class");
}
BENCHMARK(BM_LookupAmong1000)->Arg(0)->Arg(1);

void BM_RoutineWaitAndResume(benchmark::State& state) {
  Engine e;
  Waiter& w = e.CreateObject("w").Add<Waiter>();
  w.StartRoutine(w.Loop());
  e.RunFrame(1.0f / 60);
  long long before = bench::Allocations();
  for (auto _ : state) e.RunFrame(1.0f / 60);
  ReportAllocations(state, before);
  // A running total, not a rate: it also includes any resume during the uncounted frame above.
  state.counters["resumes"] = static_cast<double>(w.resumed);
}
BENCHMARK(BM_RoutineWaitAndResume);

}  // namespace

BENCHMARK_MAIN();
