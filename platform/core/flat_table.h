// A hash table for keys that are only ever added (until it is cleared): one array of slots,
// probed in a line, doubled when half full. A new key costs an allocation only when the array
// doubles, where a node-based map allocates a node for every key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ql {

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class FlatTable {
 public:
  // The value under `key`, or null.
  V* Find(const K& key) {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(key);; i = (i + 1) & mask()) {
      Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (Eq{}(s.key, key)) return &s.value;
    }
  }

  // The value under `key`, made with V{} when the key is new.
  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    ++size_;
    return Place(key, V{});
  }

  // The first value (in the table's order) that `pred` accepts, or null.
  template <class Pred>
  V* FindValueIf(Pred&& pred) {
    for (Slot& s : slots_)
      if (s.used && pred(s.value)) return &s.value;
    return nullptr;
  }

  template <class Fn>
  void ForEach(Fn&& fn) {
    for (Slot& s : slots_)
      if (s.used) fn(s.key, s.value);
  }

  // Forgets every key; the array keeps its size.
  void Clear() {
    for (Slot& s : slots_) s = Slot{};
    size_ = 0;
  }

  size_t size() const { return size_; }

 private:
  static constexpr size_t kFirstSize = 64;
  struct Slot {
    K key{};
    V value{};
    bool used = false;
  };

  size_t mask() const { return slots_.size() - 1; }
  size_t Home(const K& key) const {
    // Fibonacci mixing: pointer and small-integer hashes put their variety in the low bits' neighbours.
    const uint64_t h = static_cast<uint64_t>(Hash{}(key)) * 0x9e3779b97f4a7c15ull;
    return static_cast<size_t>(h >> 32) & mask();
  }
  V& Place(const K& key, V value) {
    size_t i = Home(key);
    while (slots_[i].used) i = (i + 1) & mask();
    slots_[i].key = key;
    slots_[i].value = std::move(value);
    slots_[i].used = true;
    return slots_[i].value;
  }
  void Grow() {
    std::vector<Slot> old(slots_.empty() ? kFirstSize : slots_.size() * 2);
    old.swap(slots_);
    for (Slot& s : old)
      if (s.used) Place(s.key, std::move(s.value));
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
};

}  // namespace ql
