#include "platform/core/spares.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/poison.h"

namespace ql {
namespace {
// Keys of sources that are gone pile up across scenes; past this many they are let go.
constexpr size_t kMaxKeys = 4096;
}  // namespace

std::unique_ptr<Object> Spares::TakeObject(const Object* source) {
  if (objectCount_ == 0) return nullptr;
  auto it = objects_.find(source);
  if (it == objects_.end() || it->second.empty()) {
    // Another source's: its lists may have to grow, but the object is not made anew.
    it = std::find_if(objects_.begin(), objects_.end(), [](const auto& kv) { return !kv.second.empty(); });
  }
  std::unique_ptr<Object> o = std::move(it->second.back());
  it->second.pop_back();
  --objectCount_;
  return o;
}

void Spares::KeepObject(std::unique_ptr<Object> object, const Object* source) {
  if (objectCount_ >= kMaxObjects) return;
  auto& kept = objects_[source];
  if (kept.capacity() == 0) kept.reserve(16);
  kept.push_back(std::move(object));
  ++objectCount_;
}

Spares::Kept Spares::TakeBehaviour(const Behaviour& source) {
  if (behaviourCount_ == 0) return {};
  if (auto it = bySource_.find(&source); it != bySource_.end() && !it->second.empty()) {
    auto [b, size] = it->second.back();
    it->second.pop_back();
    --behaviourCount_;
    QL_UNPOISON(static_cast<void*>(b), size);
    // The source may be gone and another behaviour made where it was.
    if (typeid(*b) == typeid(source)) return {b, true};
    delete b;
  }
  auto it = byClass_.find(typeid(source));
  if (it == byClass_.end() || it->second.storage.empty()) return {};
  void* p = it->second.storage.back();
  it->second.storage.pop_back();
  --behaviourCount_;
  QL_UNPOISON(p, it->second.size);
  return {p, it->second.whole};
}

void* Spares::TakeStorage(std::type_index type) {
  if (behaviourCount_ == 0) return nullptr;
  auto it = byClass_.find(type);
  if (it == byClass_.end() || it->second.storage.empty()) return nullptr;
  void* p = it->second.storage.back();
  it->second.storage.pop_back();
  --behaviourCount_;
  QL_UNPOISON(p, it->second.size);
  if (it->second.whole) static_cast<Behaviour*>(p)->~Behaviour();
  return p;
}

void Spares::KeepBehaviour(std::unique_ptr<Behaviour> behaviour, const Behaviour* source) {
  const bool whole = behaviour->reusedByAssignment();
  const size_t size = behaviour->reusableSize();
  if (size == 0) return;  // deleted by the unique_ptr
  std::vector<void*>* raw = nullptr;
  std::vector<WholeSpare>* kept = nullptr;
  if (whole && source) {
    kept = &bySource_[source];
    if (kept->size() >= kMaxPerClass) return;
    if (kept->capacity() == 0) kept->reserve(16);
  } else {
    const Behaviour& b = *behaviour;
    ClassSpares& spares = byClass_[typeid(b)];
    if (spares.storage.size() >= kMaxPerClass) return;
    spares.size = size;
    spares.whole = whole;
    raw = &spares.storage;
  }
  Behaviour* b = behaviour.release();
  if (!whole) b->~Behaviour();
  if (kept)
    kept->push_back({b, size});
  else
    raw->push_back(b);
  ++behaviourCount_;
  // Raw storage only: a whole one's lists must stay visible to the leak checker.
  if (!whole) QL_POISON(static_cast<void*>(b), size);
}

template <class Map>
void Spares::ForgetKeys(Map& map) {
  if (map.size() > kMaxKeys) map.clear();
}

void Spares::Clear() {
  for (auto& [source, objects] : objects_) objects.clear();
  for (auto& [source, kept] : bySource_)
    for (auto [b, size] : kept) {
      QL_UNPOISON(static_cast<void*>(b), size);
      delete b;
    }
  for (auto& [source, kept] : bySource_) kept.clear();
  for (auto& [type, spares] : byClass_) {
    for (void* p : spares.storage) {
      QL_UNPOISON(p, spares.size);
      if (spares.whole)
        delete static_cast<Behaviour*>(p);
      else
        ::operator delete(p);  // as made by operator new(size)
    }
    spares.storage.clear();
  }
  ForgetKeys(objects_);
  ForgetKeys(bySource_);
  objectCount_ = behaviourCount_ = 0;
}

}  // namespace ql
