// Small blocks a C library frees (SQLite, Bullet), kept by size for its next allocations of that
// size, so that steady use takes nothing from the heap. The blocks carry nothing of ours: the
// caller knows each block's size class. Safe on any thread; bounded in bytes. Constant-initialized
// and trivially destroyed, so a library may use it before main and after static destructors.
#pragma once

#include <atomic>
#include <cstddef>

namespace ql {

class KeptBlocks {
 public:
  static constexpr size_t kGrain = 16;
  static constexpr size_t kLargest = 1024;
  static constexpr size_t kClasses = kLargest / kGrain + 1;  // class c: blocks of c * kGrain bytes

  explicit constexpr KeptBlocks(size_t maxBytes) : maxBytes_(maxBytes) {}

  // The class whose blocks serve a request of `n` bytes; 0 (none) when it is larger than kLargest.
  static constexpr size_t ClassFor(size_t n) { return n > kLargest ? 0 : (n + kGrain - 1) / kGrain; }
  // The largest class a block of `size` usable bytes serves; 0 (none) when it is smaller than
  // kGrain or too large to keep without wasting most of it.
  static constexpr size_t ClassHolding(size_t size) { return size / kGrain < kClasses ? size / kGrain : 0; }

  // A kept block of class `c` (1 to kClasses - 1), or null.
  void* Take(size_t c);
  // Keeps `block` as one of class `c`; false when the bound is reached (the caller frees it).
  bool Give(void* block, size_t c);
  // Hands every kept block to `release`.
  void ReleaseAll(void (*release)(void*));

 private:
  struct Free {
    Free* next;
  };
  class Hold;

  std::atomic_flag busy_;
  size_t bytes_ = 0;
  size_t maxBytes_;
  Free* heads_[kClasses] = {};
};

}  // namespace ql
