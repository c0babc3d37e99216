// Cost of the audio room's clips: every clip is synthesized when the app starts (on a worker thread).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/audio/audio.h"
#include "platform/core/log.h"

namespace {

// Synthesis plus handing the clips to a backend; clips() waits for the worker.
void BM_AudioSystemStartup(benchmark::State& state) {
  ql::Log log;
  for (auto _ : state) {
    ql::AudioSystem audio(std::make_unique<ql::SilentBackend>(), log);
    benchmark::DoNotOptimize(audio.clips().data());
  }
}
BENCHMARK(BM_AudioSystemStartup)->Unit(benchmark::kMillisecond);

// The music loop is most of it.
void BM_SynthesizeMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ql::SynthesizeMusic(ql::AudioSystem::kSampleRate));
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
