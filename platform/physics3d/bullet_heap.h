// Bullet allocates through malloc (btAlignedAlloc), out of sight of a replaced operator new. Its
// allocations are routed through functions that bump HeapAllocationCounter() for every block
// taken from the heap.
//
// Bullet also allocates and frees small blocks of its own as objects come and go and pairs meet
// and part (broadphase proxies and tree nodes, the arrays of compound collision algorithms), and
// nothing in its interface sizes those. So blocks of up to kKeptBlockSize bytes that it frees are
// kept, by size, for its next allocations of that size, up to kKeptBytes in all: a block taken
// from the kept ones is no heap allocation and is not counted. Not under AddressSanitizer, so
// that it still sees every block of Bullet's freed and reused.
#pragma once

#include <cstddef>

#include "platform/core/kept_blocks.h"

namespace ql {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kKeepsBulletBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kKeepsBulletBlocks = false;
#else
inline constexpr bool kKeepsBulletBlocks = true;
#endif
#else
inline constexpr bool kKeepsBulletBlocks = true;
#endif
inline constexpr size_t kKeptBlockSize = KeptBlocks::kLargest;
inline constexpr size_t kKeptBytes = size_t{2} << 20;

// Done before main (a block Bullet took with plain malloc must not come back through the
// switched functions); World3D calls it too, which does nothing more.
void CountBulletAllocations();
// The kept blocks go back to the heap.
void ReleaseKeptBulletBlocks();

}  // namespace ql
