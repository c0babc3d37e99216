// A few values by class (the engine's systems and services), found by the address of the class's
// type_info: hashing a type_index reads the whole mangled name at every lookup, and systems are
// looked up every frame. Classes whose type_info lives at another address (another shared
// object) are still found, by name.
#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

namespace ql {

template <class V>
class TypeTable {
 public:
  void Set(const std::type_info& type, V value) {
    for (auto& [t, v] : entries_)
      if (*t == type) {
        v = value;
        return;
      }
    entries_.emplace_back(&type, value);
  }
  V Find(const std::type_info& type) const {
    for (const auto& [t, v] : entries_)
      if (t == &type) return v;
    for (const auto& [t, v] : entries_)
      if (*t == type) return v;
    return V{};
  }

 private:
  std::vector<std::pair<const std::type_info*, V>> entries_;
};

}  // namespace ql
