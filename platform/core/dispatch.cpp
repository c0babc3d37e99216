/*
 * Holds one table from exact class to named calls, created on first use so that registration works
 * even during static initialisation; registering again replaces the entry.
 */
#include "platform/core/dispatch.h"

#include <unordered_map>

namespace ql {

namespace {
std::unordered_map<std::type_index, NamedCalls>& Table() {
  static std::unordered_map<std::type_index, NamedCalls> table;
  return table;
}
}  // namespace

void SetNamedCalls(std::type_index type, NamedCalls calls) { Table()[type] = calls; }

const NamedCalls* FindNamedCalls(std::type_index type) {
  auto& t = Table();
  auto it = t.find(type);
  return it == t.end() ? nullptr : &it->second;
}

}  // namespace ql
