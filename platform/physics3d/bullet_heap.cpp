#include "platform/physics3d/bullet_heap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>

#include "platform/core/heap_count.h"
#include "platform/core/kept_blocks.h"

namespace ql {
namespace {

// Every block starts with a header saying which class it is of (0: not kept), so that a free
// knows where it goes; 16 bytes keep the block after it as aligned as malloc's.
constexpr size_t kHeader = 16;
constexpr size_t kNotKept = 0;

struct Header {
  size_t sizeClass;
};
static_assert(sizeof(Header) <= kHeader);

constinit KeptBlocks gKept(kKeptBytes);

std::byte* HeaderOf(void* block) { return static_cast<std::byte*>(block) - kHeader; }
void FreeWithHeader(void* block) { std::free(HeaderOf(block)); }

void* FromHeap(size_t sizeClass, size_t size) {
  HeapAllocationCounter().fetch_add(1, std::memory_order_relaxed);
  auto* h = static_cast<Header*>(std::malloc(kHeader + size));
  if (!h) return nullptr;
  h->sizeClass = sizeClass;
  return reinterpret_cast<std::byte*>(h) + kHeader;
}

void* CountedAlloc(size_t size) {
  const size_t sizeClass = KeptBlocks::ClassFor(size);
  if (!kKeepsBulletBlocks || sizeClass == kNotKept) return FromHeap(kNotKept, size);
  if (void* b = gKept.Take(sizeClass)) return b;
  return FromHeap(sizeClass, sizeClass * KeptBlocks::kGrain);
}

void CountedFree(void* p) {
  if (!p) return;
  const size_t sizeClass = reinterpret_cast<Header*>(HeaderOf(p))->sizeClass;
  if (sizeClass != kNotKept && gKept.Give(p, sizeClass)) return;
  FreeWithHeader(p);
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

void ReleaseKeptBulletBlocks() { gKept.ReleaseAll(FreeWithHeader); }

namespace {
// Before main: a block of Bullet's made with plain malloc has no header and must not reach
// CountedFree, so the switch comes before any Bullet object can be made.
[[maybe_unused]] const bool kSwitchedAtStart = (CountBulletAllocations(), true);
}  // namespace

}  // namespace ql
