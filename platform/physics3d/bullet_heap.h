// Bullet allocates through malloc (btAlignedAlloc), out of sight of a replaced operator new. Its
// allocations are routed through functions that bump HeapAllocationCounter() and then do what
// Bullet's defaults do (malloc and free).
#pragma once

namespace ql {

// Idempotent; World3D calls it before it makes any Bullet object. Safe whenever it is called:
// blocks Bullet took before it are freed with the same free().
void CountBulletAllocations();

}  // namespace ql
