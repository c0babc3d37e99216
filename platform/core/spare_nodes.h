// Node-based maps that keep the nodes of erased entries for later inserts, so that entries
// coming and going during play allocate nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace ql {

// The last of the kept ones, or a new one when none is kept.
template <class T>
std::unique_ptr<T> TakeKeptOrNew(std::vector<std::unique_ptr<T>>& kept) {
  if (kept.empty()) return std::make_unique<T>();
  std::unique_ptr<T> taken = std::move(kept.back());
  kept.pop_back();
  return taken;
}

template <class Map>
class SpareNodes {
 public:
  explicit SpareNodes(size_t max) : max_(max) {}

  // Inserts (or overwrites) key -> value, in a kept node when there is one.
  template <class K, class V>
  void Insert(Map& map, const K& key, V&& value) {
    if (nodes_.empty()) {
      map.insert_or_assign(key, std::forward<V>(value));
      return;
    }
    auto node = std::move(nodes_.back());
    nodes_.pop_back();
    node.key() = key;
    node.mapped() = std::forward<V>(value);
    auto result = map.insert(std::move(node));
    if (!result.inserted) result.position->second = std::move(result.node.mapped());
  }
  template <class It>
  void Erase(Map& map, It it) {
    auto node = map.extract(it);
    if (nodes_.size() < max_) nodes_.push_back(std::move(node));
  }
  template <class K>
  void EraseKey(Map& map, const K& key) {
    auto it = map.find(key);
    if (it != map.end()) Erase(map, it);
  }

 private:
  std::vector<typename Map::node_type> nodes_;
  size_t max_;
};

}  // namespace ql
