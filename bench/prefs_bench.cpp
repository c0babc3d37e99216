// Cost of a preference write on a real file: a changed value commits, an unchanged one
// must stop at the in-memory cache. And the cost of opening the store at start: a first start
// makes the file, later starts reopen it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/alloc_counter.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/sqlite_memory.h"

namespace {

class BenchStore {
 public:
  BenchStore() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/ql-prefs-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    store_ = ql::PrefsStore::Open(dir_ + "/prefs.db");
    // A realistic store: a few dozen keys besides the one being written.
    for (int i = 0; i < 64; ++i) store_->SetInt("game" + std::to_string(i) + ".best", i * 100);
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ql::PrefsStore& operator*() { return *store_; }
  const std::string& dir() const { return dir_; }
  void Close() { store_.reset(); }

 private:
  std::string dir_;
  std::unique_ptr<ql::PrefsStore> store_;
};

// Both heaps a write can reach: operator new, and SQLite's allocations that its kept blocks
// could not serve. Counted after the first writes, so the statements' first steps are left out.
struct WriteAllocations {
  explicit WriteAllocations(benchmark::State& state) : state_(state) {}
  ~WriteAllocations() {
    const double n = static_cast<double>(state_.iterations());
    state_.counters["new/write"] = static_cast<double>(ql::bench::Allocations() - news_) / n;
    state_.counters["sqlite/write"] = static_cast<double>(ql::SqliteMemoryUse().fromHeap - sqlite_) / n;
  }
  benchmark::State& state_;
  long long news_ = ql::bench::Allocations();
  int64_t sqlite_ = ql::SqliteMemoryUse().fromHeap;
};

void BM_WriteChangedInt(benchmark::State& state) {
  BenchStore store;
  int32_t value = 0;
  for (int i = 0; i < 8; ++i) (*store).SetInt("game7.best", ++value);
  WriteAllocations counted(state);
  for (auto _ : state) (*store).SetInt("game7.best", ++value);
  if (!(*store).writable()) state.SkipWithError("store not writable");
}
BENCHMARK(BM_WriteChangedInt);

void BM_WriteChangedFloat(benchmark::State& state) {
  BenchStore store;
  float value = 0.0f;
  for (int i = 0; i < 8; ++i) (*store).SetFloat("audio.volume", value += 1.0f);
  WriteAllocations counted(state);
  for (auto _ : state) (*store).SetFloat("audio.volume", value += 1.0f);
  if (!(*store).writable()) state.SkipWithError("store not writable");
}
BENCHMARK(BM_WriteChangedFloat);

void BM_WriteUnchangedInt(benchmark::State& state) {
  BenchStore store;
  (*store).SetInt("game7.best", 4200);
  for (auto _ : state) (*store).SetInt("game7.best", 4200);
}
BENCHMARK(BM_WriteUnchangedInt);

void BM_WriteUnchangedFloat(benchmark::State& state) {
  BenchStore store;
  (*store).SetFloat("audio.volume", 0.8f);
  for (auto _ : state) (*store).SetFloat("audio.volume", 0.8f);
}
BENCHMARK(BM_WriteUnchangedFloat);

void BM_ReadInt(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("game7.best"));
}
BENCHMARK(BM_ReadInt);

void BM_OpenNewStore(benchmark::State& state) {
  BenchStore store;
  int n = 0;
  for (auto _ : state) {
    auto opened = ql::PrefsStore::Open(store.dir() + "/new" + std::to_string(n++) + ".db");
    if (!opened->writable()) state.SkipWithError("store not writable");
  }
}
BENCHMARK(BM_OpenNewStore);

void BM_OpenExistingStore(benchmark::State& state) {
  BenchStore store;
  (*store).Checkpoint();
  store.Close();
  for (auto _ : state) {
    auto opened = ql::PrefsStore::Open(store.dir() + "/prefs.db");
    if (opened->GetInt("game7.best") != 700) state.SkipWithError("store not read back");
  }
}
BENCHMARK(BM_OpenExistingStore);

}  // namespace

BENCHMARK_MAIN();
