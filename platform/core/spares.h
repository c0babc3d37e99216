// The storage of destroyed objects and behaviours, kept for later instantiations so that steady
// play allocates nothing. An object keeps its lists' capacity. A behaviour's storage is raw (its
// destructor ran when its object was destroyed, as without reuse) until a clone of the same
// class is copy-constructed into it; a behaviour of a class reused by assignment stays whole
// and is assigned to. What a clone left is kept under what it was cloned from, so that the next
// clone of the same source finds lists of the right size. Bounded, and kept across scene loads.
#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ql {

class Behaviour;
class Object;

class Spares {
 public:
  static constexpr size_t kMaxObjects = 1024;
  static constexpr size_t kMaxPerClass = 256;

  Spares() = default;
  Spares(const Spares&) = delete;
  Spares& operator=(const Spares&) = delete;
  ~Spares() { Clear(); }

  // One kept under `source` (the object a clone is made from; null for none), else one kept
  // under none; null when there is neither.
  std::unique_ptr<Object> TakeObject(const Object* source);
  // The object's components must have been handed to KeepBehaviour already.
  void KeepObject(std::unique_ptr<Object> object, const Object* source);
  struct Kept {
    void* storage = nullptr;  // null when none is kept
    bool whole = false;       // a Behaviour to assign to, else raw storage
  };
  // For a clone of `source`: one it left before, else any of its class.
  Kept TakeBehaviour(const Behaviour& source);
  // Raw storage that one of class `type` left, its destructor run; null when none is kept.
  void* TakeStorage(std::type_index type);
  // Keeps the behaviour (cloned from `source`, or null) whole, or runs its destructor and keeps
  // its storage, or deletes it.
  void KeepBehaviour(std::unique_ptr<Behaviour> behaviour, const Behaviour* source);
  void Clear();

  size_t objectCount() const { return objectCount_; }
  size_t behaviourCount() const { return behaviourCount_; }

 private:
  struct ClassSpares {
    size_t size = 0;
    bool whole = false;
    std::vector<void*> storage;
  };
  template <class Map>
  static void ForgetKeys(Map& map);

  std::unordered_map<const void*, std::vector<std::unique_ptr<Object>>> objects_;
  std::unordered_map<std::type_index, ClassSpares> byClass_;
  struct WholeSpare {
    Behaviour* behaviour;
    size_t size;
  };
  std::unordered_map<const void*, std::vector<WholeSpare>> bySource_;  // whole ones only
  size_t objectCount_ = 0;
  size_t behaviourCount_ = 0;
};

}  // namespace ql
