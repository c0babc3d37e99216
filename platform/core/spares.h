// The storage of destroyed objects and behaviours, kept for later instantiations so that steady
// play allocates nothing. An object keeps its lists' capacity. A behaviour's storage is raw (its
// destructor ran when its object was destroyed, as without reuse) until a new one of the same
// class is constructed into it; a behaviour of a class reused by assignment stays whole and is
// assigned to. What an object left is kept under what it was made from (a clone's source, or the
// scene file's description of it), so that the next one made from the same finds lists and
// strings of the right size. Bounded, and kept across scene loads. The kept ones are chained
// through themselves, so keeping and taking never grow a list.
#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>

#include "platform/core/flat_table.h"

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

  // One kept under `key` (what an object is made from; null for nothing), else one kept under
  // nothing, else any; null when none is kept.
  std::unique_ptr<Object> TakeObject(const void* key);
  // The object's components must have been handed to KeepBehaviour already.
  void KeepObject(std::unique_ptr<Object> object, const void* key);
  struct Kept {
    void* storage = nullptr;  // null when none is kept
    bool whole = false;       // a Behaviour to assign to, else raw storage
  };
  // For component `slot` of an object made from `key`: the one that slot left before when it is
  // of class `type`, else any of the class.
  Kept TakeBehaviour(const void* key, size_t slot, std::type_index type);
  // Keeps the behaviour (component `slot` of an object made from `key`, or null) whole, or runs
  // its destructor and keeps its storage, or deletes it.
  void KeepBehaviour(std::unique_ptr<Behaviour> behaviour, const void* key, size_t slot);
  void Clear();

  size_t objectCount() const { return objectCount_; }
  size_t behaviourCount() const { return behaviourCount_; }

 private:
  struct Chain {
    void* head = nullptr;
    size_t count = 0;
  };
  struct ClassSpares {
    size_t size = 0;
    bool whole = false;
    Chain chain;
  };
  struct SlotKey {
    const void* key = nullptr;
    size_t slot = 0;
    bool operator==(const SlotKey&) const = default;
  };
  struct SlotHash {
    size_t operator()(const SlotKey& k) const {
      return std::hash<const void*>{}(k.key) ^ (k.slot * 0x9e3779b97f4a7c15ull);
    }
  };
  // Classes by their name's address: hashing the name's text was a notable part of a scene load.
  // A class with two copies of its name (one per shared library) only gets two entries.
  using ClassKey = const char*;
  // What a kept one is chained through: its own link (objects, whole behaviours), or the first
  // bytes of raw storage.
  enum class Kind { Object, Whole, Raw };
  static void*& Link(void* kept, Kind kind);
  static void Push(Chain& chain, void* kept, Kind kind);
  static void* Pop(Chain& chain, Kind kind);

  // Flat, so that a first build's new keys cost no allocation each.
  FlatTable<const void*, Chain> objects_;
  FlatTable<ClassKey, ClassSpares> byClass_;
  FlatTable<SlotKey, Chain, SlotHash> bySlot_;  // whole ones only
  size_t objectCount_ = 0;
  size_t behaviourCount_ = 0;
};

}  // namespace ql
