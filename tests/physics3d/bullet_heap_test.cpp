// Bullet's allocations (malloc underneath, not operator new) reach the heap counter once a 3D
// world exists, aligned ones included, and its blocks stay aligned.
#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>

#include "physics3d_test_support.h"
#include "platform/core/heap_count.h"

namespace ql::test {
namespace {

TEST_F(World3DTest, BulletAllocationsAreCounted) {
  for (int alignment : {16, 64}) {
    const long long before = HeapAllocations();
    void* p = btAlignedAlloc(100, alignment);
    EXPECT_EQ(HeapAllocations(), before + 1) << "alignment " << alignment;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % static_cast<uintptr_t>(alignment), 0u);
    btAlignedFree(p);
  }
  const long long before = HeapAllocations();
  auto* shape = new btBoxShape(btVector3(1, 1, 1));  // Bullet's own operator new
  EXPECT_EQ(HeapAllocations(), before + 1);
  delete shape;
}

}  // namespace
}  // namespace ql::test
