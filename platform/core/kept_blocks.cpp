#include "platform/core/kept_blocks.h"

namespace ql {

// A spin lock: held for a few instructions, and a mutex could not be used after its destructor.
class KeptBlocks::Hold {
 public:
  explicit Hold(std::atomic_flag& busy) : busy_(busy) {
    while (busy_.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Hold() { busy_.clear(std::memory_order_release); }

 private:
  std::atomic_flag& busy_;
};

void* KeptBlocks::Take(size_t c) {
  Hold hold(busy_);
  Free* b = heads_[c];
  if (!b) return nullptr;
  heads_[c] = b->next;
  bytes_ -= c * kGrain;
  return b;
}

bool KeptBlocks::Give(void* block, size_t c) {
  Hold hold(busy_);
  if (bytes_ + c * kGrain > maxBytes_) return false;
  auto* b = static_cast<Free*>(block);
  b->next = heads_[c];
  heads_[c] = b;
  bytes_ += c * kGrain;
  return true;
}

void KeptBlocks::ReleaseAll(void (*release)(void*)) {
  Hold hold(busy_);
  for (Free*& head : heads_)
    while (Free* b = head) {
      head = b->next;
      release(b);
    }
  bytes_ = 0;
}

}  // namespace ql
