#include "platform/core/spares.h"

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Kept storage is poisoned: a pointer held past its object's destruction still fails loudly.
#define QL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define QL_POISON(p, n) ((void)(p), (void)(n))
#define QL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace ql {

std::unique_ptr<Object> Spares::TakeObject() {
  if (objects_.empty()) return nullptr;
  std::unique_ptr<Object> o = std::move(objects_.back());
  objects_.pop_back();
  return o;
}

void Spares::KeepObject(std::unique_ptr<Object> object) {
  if (objects_.size() < kMaxObjects) objects_.push_back(std::move(object));
}

Spares::Kept Spares::TakeBehaviour(const std::type_info& type) {
  if (behaviourCount_ == 0) return {};
  auto it = behaviours_.find(type);
  if (it == behaviours_.end() || it->second.storage.empty()) return {};
  void* p = it->second.storage.back();
  it->second.storage.pop_back();
  --behaviourCount_;
  QL_UNPOISON(p, it->second.size);
  return {p, it->second.whole};
}

void Spares::KeepBehaviour(std::unique_ptr<Behaviour> behaviour) {
  const bool whole = behaviour->reusedByAssignment();
  const size_t size = behaviour->reusableSize();
  if (size == 0) return;  // deleted by the unique_ptr
  ClassSpares& spares = behaviours_[typeid(*behaviour)];
  if (spares.storage.size() >= kMaxPerClass) return;
  spares.size = size;
  spares.whole = whole;
  if (spares.storage.capacity() == 0) spares.storage.reserve(16);
  Behaviour* b = behaviour.release();
  if (!whole) b->~Behaviour();
  spares.storage.push_back(b);
  ++behaviourCount_;
  QL_POISON(static_cast<void*>(b), size);
}

void Spares::Clear() {
  objects_.clear();
  for (auto& [type, spares] : behaviours_) {
    for (void* p : spares.storage) {
      QL_UNPOISON(p, spares.size);
      if (spares.whole)
        delete static_cast<Behaviour*>(p);
      else
        ::operator delete(p, spares.size);
    }
    spares.storage.clear();
  }
  behaviourCount_ = 0;
}

}  // namespace ql
