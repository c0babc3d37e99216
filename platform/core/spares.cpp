#include "platform/core/spares.h"

#include <new>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/poison.h"

namespace ql {
namespace {
// Keys of sources that are gone pile up across scenes; past this many they are let go.
constexpr size_t kMaxKeys = 4096;
}  // namespace

void*& Spares::Link(void* kept, Kind kind) {
  switch (kind) {
    case Kind::Object:
      return static_cast<Object*>(kept)->nextKept_;
    case Kind::Whole:
      return static_cast<Behaviour*>(kept)->nextKept_;
    case Kind::Raw:
      break;
  }
  return *static_cast<void**>(kept);
}

void Spares::Push(Chain& chain, void* kept, Kind kind) {
  if (kind == Kind::Raw)
    ::new (kept) void*(chain.head);
  else
    Link(kept, kind) = chain.head;
  chain.head = kept;
  ++chain.count;
}

void* Spares::Pop(Chain& chain, Kind kind) {
  void* kept = chain.head;
  chain.head = Link(kept, kind);
  Link(kept, kind) = nullptr;
  --chain.count;
  return kept;
}

std::unique_ptr<Object> Spares::TakeObject(const void* key) {
  if (objectCount_ == 0) return nullptr;
  Chain* chain = objects_.Find(key);
  if ((!chain || !chain->head) && key) chain = objects_.Find(nullptr);
  if (!chain || !chain->head) {
    // Another key's (its lists may have to grow, but the object is not made anew) only while
    // much is kept: else the scenes that take turns would take each other's every time, and
    // each would find lists of the wrong size.
    if (objectCount_ <= kMaxObjects / 2) return nullptr;
    chain = objects_.FindValueIf([](const Chain& c) { return c.head != nullptr; });
  }
  --objectCount_;
  return std::unique_ptr<Object>(static_cast<Object*>(Pop(*chain, Kind::Object)));
}

void Spares::KeepObject(std::unique_ptr<Object> object, const void* key) {
  if (objectCount_ >= kMaxObjects) return;
  Push(objects_[key], object.release(), Kind::Object);
  ++objectCount_;
}

Spares::Kept Spares::TakeBehaviour(const void* key, size_t slot, std::type_index type) {
  if (behaviourCount_ == 0) return {};
  if (key)
    if (Chain* chain = bySlot_.Find({key, slot}); chain && chain->head) {
      auto* b = static_cast<Behaviour*>(Pop(*chain, Kind::Whole));
      --behaviourCount_;
      // The source may be gone and another made where it was.
      if (std::type_index(typeid(*b)) == type) return {b, true};
      delete b;
    }
  ClassSpares* found = byClass_.Find(type.name());
  if (!found || !found->chain.head) return {};
  ClassSpares& spares = *found;
  QL_UNPOISON(spares.chain.head, spares.size);
  void* p = Pop(spares.chain, spares.whole ? Kind::Whole : Kind::Raw);
  --behaviourCount_;
  return {p, spares.whole};
}

void Spares::KeepBehaviour(std::unique_ptr<Behaviour> behaviour, const void* key, size_t slot) {
  const bool whole = behaviour->reusedByAssignment();
  const size_t size = behaviour->reusableSize();
  if (size == 0) return;  // deleted by the unique_ptr
  if (whole && key) {
    Chain& chain = bySlot_[{key, slot}];
    if (chain.count >= kMaxPerClass) return;
    Push(chain, behaviour.release(), Kind::Whole);
    ++behaviourCount_;
    return;
  }
  const Behaviour& b = *behaviour;
  ClassSpares& spares = byClass_[typeid(b).name()];
  if (spares.chain.count >= kMaxPerClass) return;
  spares.size = size;
  spares.whole = whole;
  Behaviour* p = behaviour.release();
  if (!whole) p->~Behaviour();
  Push(spares.chain, p, whole ? Kind::Whole : Kind::Raw);
  ++behaviourCount_;
  // Raw storage only: a whole one's lists must stay visible to the leak checker.
  if (!whole) QL_POISON(static_cast<void*>(p), size);
}

void Spares::Clear() {
  objects_.ForEach([](const void*, Chain& chain) {
    while (chain.head) delete static_cast<Object*>(Pop(chain, Kind::Object));
  });
  bySlot_.ForEach([](const SlotKey&, Chain& chain) {
    while (chain.head) delete static_cast<Behaviour*>(Pop(chain, Kind::Whole));
  });
  byClass_.ForEach([](ClassKey, ClassSpares& spares) {
    while (spares.chain.head) {
      QL_UNPOISON(spares.chain.head, spares.size);
      void* p = Pop(spares.chain, spares.whole ? Kind::Whole : Kind::Raw);
      if (spares.whole)
        delete static_cast<Behaviour*>(p);
      else
        ::operator delete(p);  // as made by operator new(size)
    }
  });
  if (objects_.size() > kMaxKeys) objects_.Clear();
  if (bySlot_.size() > kMaxKeys) bySlot_.Clear();
  objectCount_ = behaviourCount_ = 0;
}

}  // namespace ql
