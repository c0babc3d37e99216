/*
 * Hands out fixed-size blocks from a linked free list, carving a new chunk when the list is empty.
 * One mutex guards the list, the chunk chain and the count; a free block's link lives in its own
 * first bytes.
 */
#include "platform/core/block_pool.h"

#include <algorithm>
#include <new>

#include "platform/core/poison.h"

namespace ql {

// Rounded up to the alignment so that neighbouring blocks stay aligned: with 16, a size of 20
// becomes 35 / 16 * 16 = 32.
BlockPool::BlockPool(size_t size, size_t perChunk)
    : size_((std::max(size, sizeof(Free)) + __STDCPP_DEFAULT_NEW_ALIGNMENT__ - 1) / __STDCPP_DEFAULT_NEW_ALIGNMENT__ *
            __STDCPP_DEFAULT_NEW_ALIGNMENT__),
      perChunk_(std::max<size_t>(perChunk, 1)) {}

BlockPool::~BlockPool() {
  while (Chunk* c = chunks_) {
    chunks_ = c->next;
    ::operator delete(c);
  }
}

void* BlockPool::Take() {
  std::lock_guard lock(mutex_);
  if (!free_) {
    auto* chunk = static_cast<Chunk*>(::operator new(sizeof(Chunk) + size_ * perChunk_));
    chunk->next = chunks_;
    chunks_ = chunk;
    ++chunkCount_;
    auto* blocks = reinterpret_cast<std::byte*>(chunk + 1);
    // Chained last to first, so blocks are handed out in address order.
    for (size_t i = perChunk_; i-- > 0;) {
      auto* b = reinterpret_cast<Free*>(blocks + i * size_);
      b->next = free_;
      free_ = b;
      QL_POISON(b, size_);
    }
  }
  Free* b = free_;
  // Must come before the link is read, since the block was poisoned while free.
  QL_UNPOISON(b, size_);
  free_ = b->next;
  return b;
}

void BlockPool::Give(void* block) {
  if (!block) return;
  std::lock_guard lock(mutex_);
  auto* b = static_cast<Free*>(block);
  // The link is written before poisoning, which covers the whole block.
  b->next = free_;
  free_ = b;
  QL_POISON(b, size_);
}

size_t BlockPool::chunkCount() const {
  std::lock_guard lock(mutex_);
  return chunkCount_;
}

}  // namespace ql
