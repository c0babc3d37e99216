// Blocks of one size carved from chunks of many, and kept for reuse when freed: a first build of
// a scene asks the heap once a chunk rather than once an object. Chunks are returned only with
// the pool (every block must have been given back by then), so the pool holds the most blocks
// ever in use at once. Safe on any thread.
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
  ~BlockPool();

  void* Take();
  void Give(void* block);

  size_t blockSize() const { return size_; }
  size_t chunkCount() const;

 private:
  struct Free {
    Free* next;
  };
  // Chunks are chained through a header of their own: free blocks are poisoned under
  // AddressSanitizer, and the leak checker does not follow pointers kept in poisoned memory.
  struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) Chunk {
    Chunk* next;
  };
  mutable std::mutex mutex_;
  size_t size_;
  size_t perChunk_;
  size_t chunkCount_ = 0;
  Chunk* chunks_ = nullptr;
  Free* free_ = nullptr;
};

}  // namespace ql
