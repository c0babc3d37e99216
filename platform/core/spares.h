// The storage of destroyed objects and behaviours, kept for later instantiations so that steady
// play allocates nothing. An object keeps its lists' capacity. A behaviour's storage is raw (its
// destructor ran when its object was destroyed, as without reuse) until a clone of the same
// class is copy-constructed into it; a behaviour of a class reused by assignment stays whole
// and is assigned to. Bounded, and dropped at every scene load.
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

  // Null when none is kept.
  std::unique_ptr<Object> TakeObject();
  // The object's components must have been handed to KeepBehaviour already.
  void KeepObject(std::unique_ptr<Object> object);
  struct Kept {
    void* storage = nullptr;  // null when none is kept
    bool whole = false;       // a Behaviour to assign to, else raw storage
  };
  Kept TakeBehaviour(const std::type_info& type);
  // Keeps the behaviour whole, or runs its destructor and keeps its storage, or deletes it.
  void KeepBehaviour(std::unique_ptr<Behaviour> behaviour);
  void Clear();

  size_t objectCount() const { return objects_.size(); }
  size_t behaviourCount() const { return behaviourCount_; }

 private:
  struct ClassSpares {
    size_t size = 0;
    bool whole = false;
    std::vector<void*> storage;
  };
  std::vector<std::unique_ptr<Object>> objects_;
  std::unordered_map<std::type_index, ClassSpares> behaviours_;
  size_t behaviourCount_ = 0;
};

}  // namespace ql
