// Bullet's allocations (malloc underneath, not operator new) reach the heap counter, aligned ones
// included; small blocks it frees serve its next allocations of their size without the heap.
#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>

#include "physics3d_test_support.h"
#include "platform/core/heap_count.h"
#include "platform/physics3d/bullet_heap.h"

namespace ql::test {
namespace {

// Allocations counted while a block of `size` is taken, checked for alignment, and freed.
long long CountedFor(size_t size, int alignment) {
  const long long before = HeapAllocations();
  void* p = btAlignedAlloc(size, alignment);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % static_cast<uintptr_t>(alignment), 0u) << size;
  static_cast<unsigned char*>(p)[size - 1] = 1;  // all of it is there (AddressSanitizer looks)
  btAlignedFree(p);
  return HeapAllocations() - before;
}

TEST_F(World3DTest, BulletAllocationsAreCountedAndSmallBlocksKept) {
  struct Case {
    size_t size;
    int alignment;
  };
  const long long again = kKeepsBulletBlocks ? 0 : 1;
  for (Case c : {Case{100, 16}, Case{300, 64}, Case{kKeptBlockSize - 80, 16}}) {
    ReleaseKeptBulletBlocks();
    EXPECT_EQ(CountedFor(c.size, c.alignment), 1) << c.size;
    EXPECT_EQ(CountedFor(c.size, c.alignment), again) << c.size << ": the freed block serves again";
  }
  for (int i = 0; i < 2; ++i) EXPECT_EQ(CountedFor(64 * 1024, 16), 1) << "large blocks go back to the heap";

  ReleaseKeptBulletBlocks();
  const long long before = HeapAllocations();
  delete new btBoxShape(btVector3(1, 1, 1));  // Bullet's own operator new
  EXPECT_EQ(HeapAllocations(), before + 1);
  delete new btBoxShape(btVector3(1, 1, 1));
  EXPECT_EQ(HeapAllocations(), before + 1 + again);
}

}  // namespace
}  // namespace ql::test
