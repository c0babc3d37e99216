// The app counts its heap allocations, so a soak can report them per frame (soak.allocations).
#include <cstdlib>
#include <new>

#include "platform/core/heap_count.h"

// The replacements pair malloc with free on purpose; GCC cannot see that across the program.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
const bool kInstalled = [] {
  ql::HeapCountingInstalled().store(true, std::memory_order_relaxed);
  return true;
}();
}  // namespace

void* operator new(std::size_t n) {
  ql::HeapAllocationCounter().fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
