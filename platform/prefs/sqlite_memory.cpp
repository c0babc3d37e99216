#include "platform/prefs/sqlite_memory.h"

#include <sqlite3.h>

#include <atomic>
#include <cstddef>

#include "platform/core/heap_count.h"
#include "platform/core/kept_blocks.h"

namespace ql {
namespace {

// Freed blocks of up to KeptBlocks::kLargest bytes are kept by size class, up to this many bytes
// in all; anything larger or beyond the bound goes back to the heap.
constexpr size_t kKeptBytes = 128 * 1024;

constinit KeptBlocks gKeptBlocks(kKeptBytes);  // SQLite may free after static destructors

sqlite3_mem_methods gDefault;
std::atomic<int64_t> gFromHeap{0};
std::atomic<int64_t> gKept{0};

void* FromHeap(int n) {
  HeapAllocationCounter().fetch_add(1, std::memory_order_relaxed);
  gFromHeap.fetch_add(1, std::memory_order_relaxed);
  return gDefault.xMalloc(n);
}

void* Malloc(int n) {
  const size_t c = KeptBlocks::ClassFor(static_cast<size_t>(n));
  if (c == 0) return FromHeap(n);
  if (void* b = gKeptBlocks.Take(c)) {
    gKept.fetch_add(1, std::memory_order_relaxed);
    return b;
  }
  // The whole class, so the block serves any request of it.
  return FromHeap(static_cast<int>(c * KeptBlocks::kGrain));
}

void Free(void* p) {
  if (!p) return;
  const size_t c = KeptBlocks::ClassHolding(static_cast<size_t>(gDefault.xSize(p)));
  if (c != 0 && gKeptBlocks.Give(p, c)) return;
  gDefault.xFree(p);
}

void* Realloc(void* p, int n) {
  if (!p) return Malloc(n);
  if (gDefault.xSize(p) >= n) return p;  // SQLite asks for its usable size; it fits already
  HeapAllocationCounter().fetch_add(1, std::memory_order_relaxed);
  gFromHeap.fetch_add(1, std::memory_order_relaxed);
  return gDefault.xRealloc(p, n);
}

int Size(void* p) { return gDefault.xSize(p); }
int Roundup(int n) { return gDefault.xRoundup(n); }
int Init(void* appData) { return gDefault.xInit(appData); }
void Shutdown(void* appData) { gDefault.xShutdown(appData); }

}  // namespace

bool InstallSqliteMemory() {
  static const bool installed = [] {
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &gDefault) != SQLITE_OK) return false;
    static sqlite3_mem_methods counted{Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
    counted.pAppData = gDefault.pAppData;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) == SQLITE_OK;
  }();
  return installed;
}

SqliteMemoryCounts SqliteMemoryUse() {
  return {gFromHeap.load(std::memory_order_relaxed), gKept.load(std::memory_order_relaxed)};
}

}  // namespace ql
