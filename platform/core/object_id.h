#pragma once

#include <cstdint>

namespace ql {

// Slot and generation: a stale id never finds the object that later reuses its slot.
struct ObjectId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  constexpr bool valid() const { return index != UINT32_MAX; }
  constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace ql
