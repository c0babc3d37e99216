#include "platform/physics3d/bullet_heap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "platform/core/heap_count.h"

namespace ql {
namespace {

// Every block starts with a header saying how big it is, so that a free knows where it goes;
// 16 bytes keep the block after it as aligned as malloc's.
constexpr size_t kHeader = 16;
constexpr size_t kGrain = 16;
constexpr size_t kClasses = kKeptBlockSize / kGrain + 1;  // class c holds blocks of c * kGrain bytes
constexpr size_t kNotKept = 0;

struct Header {
  size_t sizeClass;
};
static_assert(sizeof(Header) <= kHeader);

struct FreeBlock {
  FreeBlock* next;
};

// Constant-initialized and trivially destroyed: usable from the first Bullet allocation to the
// last free at exit.
struct Kept {
  std::atomic_flag busy;
  size_t bytes;
  FreeBlock* heads[kClasses];
};
Kept gKept{};

class Hold {
 public:
  Hold() {
    while (gKept.busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Hold() { gKept.busy.clear(std::memory_order_release); }
};

void* FromHeap(size_t sizeClass, size_t size) {
  HeapAllocationCounter().fetch_add(1, std::memory_order_relaxed);
  auto* h = static_cast<Header*>(std::malloc(kHeader + size));
  if (!h) return nullptr;
  h->sizeClass = sizeClass;
  return reinterpret_cast<std::byte*>(h) + kHeader;
}

void* CountedAlloc(size_t size) {
  const size_t sizeClass = (size + kGrain - 1) / kGrain;
  if (!kKeepsBulletBlocks || sizeClass == 0 || sizeClass >= kClasses) return FromHeap(kNotKept, size);
  {
    Hold hold;
    if (FreeBlock* b = gKept.heads[sizeClass]) {
      gKept.heads[sizeClass] = b->next;
      gKept.bytes -= sizeClass * kGrain;
      return b;
    }
  }
  return FromHeap(sizeClass, sizeClass * kGrain);
}

void CountedFree(void* p) {
  if (!p) return;
  auto* h = reinterpret_cast<Header*>(static_cast<std::byte*>(p) - kHeader);
  const size_t sizeClass = h->sizeClass;
  if (sizeClass != kNotKept) {
    Hold hold;
    if (gKept.bytes + sizeClass * kGrain <= kKeptBytes) {
      auto* b = static_cast<FreeBlock*>(p);
      b->next = gKept.heads[sizeClass];
      gKept.heads[sizeClass] = b;
      gKept.bytes += sizeClass * kGrain;
      return;
    }
  }
  std::free(h);
}

}  // namespace

// Only the unaligned pair is replaced: Bullet's default aligned allocator takes its blocks from
// it (a pointer to the real block is kept in front of the aligned one), so aligned allocations
// go through it too.
void CountBulletAllocations() {
  static const bool kDone = [] {
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    return true;
  }();
  (void)kDone;
}

void ReleaseKeptBulletBlocks() {
  Hold hold;
  for (FreeBlock*& head : gKept.heads)
    while (FreeBlock* b = head) {
      head = b->next;
      std::free(reinterpret_cast<std::byte*>(b) - kHeader);
    }
  gKept.bytes = 0;
}

namespace {
// Before main: a block of Bullet's made with plain malloc has no header and must not reach
// CountedFree, so the switch comes before any Bullet object can be made.
[[maybe_unused]] const bool kSwitchedAtStart = (CountBulletAllocations(), true);
}  // namespace

}  // namespace ql
