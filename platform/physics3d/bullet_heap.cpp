#include "platform/physics3d/bullet_heap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

#include "platform/core/heap_count.h"

namespace ql {
namespace {

void* CountedMalloc(size_t size) {
  HeapAllocationCounter().fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}

void PlainFree(void* p) { std::free(p); }

}  // namespace

// Only the unaligned pair is replaced: Bullet's default aligned allocator takes its blocks from
// it (a pointer to the real block is kept in front of the aligned one), so aligned allocations are
// counted too, and a block taken before the switch is still freed the right way.
void CountBulletAllocations() {
  static const bool kDone = [] {
    btAlignedAllocSetCustom(CountedMalloc, PlainFree);
    return true;
  }();
  (void)kDone;
}

}  // namespace ql
