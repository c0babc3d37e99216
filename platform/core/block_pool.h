// Blocks of one size carved from chunks of many, and kept for reuse when freed: a first build of
// a scene asks the heap once a chunk rather than once an object. Chunks are never returned, so
// the pool holds the most blocks ever in use at once. Safe on any thread.
#pragma once

#include <cstddef>
#include <mutex>

namespace ql {

class BlockPool {
 public:
  // Blocks of at least `size` bytes, aligned as operator new aligns, `perChunk` to a chunk.
  BlockPool(size_t size, size_t perChunk);
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  void* Take();
  void Give(void* block);

  size_t blockSize() const { return size_; }
  size_t chunkCount() const;

 private:
  struct Free {
    Free* next;
  };
  mutable std::mutex mutex_;
  size_t size_;
  size_t perChunk_;
  size_t chunks_ = 0;
  Free* free_ = nullptr;
};

}  // namespace ql
