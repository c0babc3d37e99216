#include "platform/prefs/sqlite_memory.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

#include "platform/core/heap_count.h"

namespace ql {
namespace {

// Freed blocks are kept by size class, 16 to 1,024 bytes, a bounded number of each; anything
// larger or beyond the bound goes back to the heap.
constexpr int kClasses = 7;
constexpr int kSmallest = 16;
constexpr int kLargest = kSmallest << (kClasses - 1);
constexpr int kKeptPerClass = 64;

struct Kept {
  void* blocks[kClasses][kKeptPerClass];
  int count[kClasses] = {};
  std::mutex mutex;  // SQLite may allocate on any thread that holds a connection
};

Kept& KeptBlocks() {
  static Kept* kept = new Kept();  // never destroyed: SQLite may free after static destructors
  return *kept;
}

sqlite3_mem_methods gDefault;
std::atomic<int64_t> gFromHeap{0};
std::atomic<int64_t> gKept{0};

// The class a request of `n` bytes is served from (the smallest that holds it), or -1.
int ClassFor(int n) {
  if (n > kLargest) return -1;
  int c = 0;
  while ((kSmallest << c) < n) ++c;
  return c;
}

// The class a block of `size` usable bytes can serve (the largest it holds), or -1.
int ClassOf(int size) {
  if (size < kSmallest || size >= 2 * kLargest) return -1;
  int c = kClasses - 1;
  while ((kSmallest << c) > size) --c;
  return c;
}

void* FromHeap(int n) {
  HeapAllocationCounter().fetch_add(1, std::memory_order_relaxed);
  gFromHeap.fetch_add(1, std::memory_order_relaxed);
  return gDefault.xMalloc(n);
}

void* Malloc(int n) {
  const int c = ClassFor(n);
  if (c < 0) return FromHeap(n);
  {
    Kept& k = KeptBlocks();
    std::lock_guard lock(k.mutex);
    if (k.count[c] > 0) {
      gKept.fetch_add(1, std::memory_order_relaxed);
      return k.blocks[c][--k.count[c]];
    }
  }
  return FromHeap(kSmallest << c);  // the whole class, so the block serves any request of it
}

void Free(void* p) {
  if (!p) return;
  const int c = ClassOf(gDefault.xSize(p));
  if (c >= 0) {
    Kept& k = KeptBlocks();
    std::lock_guard lock(k.mutex);
    if (k.count[c] < kKeptPerClass) {
      k.blocks[c][k.count[c]++] = p;
      return;
    }
  }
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
    KeptBlocks();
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
