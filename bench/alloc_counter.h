// Counts heap allocations in a benchmark program, so that "no allocation per frame" is a figure.
// Include in exactly one benchmark source per program: it replaces the global operator new.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/heap_count.h"

// The replacements pair malloc with free on purpose; GCC cannot see that across the program.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace ql::bench {
inline std::atomic<long long> gAllocations{0};
// Bullet allocates with malloc; the 3D world counts those on the engine's counter.
inline long long Allocations() { return gAllocations.load(std::memory_order_relaxed) + ql::HeapAllocations(); }
}  // namespace ql::bench

void* operator new(std::size_t n) {
  ql::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
