// Equality of every bit, so -0 differs from +0 and a NaN equals its own copy: what a setter
// compares with before it stores a value, when storing an equal value still has a cost.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/core/math.h"

namespace ql {

inline bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
inline bool SameBits(Vec2 a, Vec2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }
inline bool SameBits(Vec3 a, Vec3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
inline bool SameBits(Quat a, Quat b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

// Two lists of plain values, element for element.
template <class C>
requires requires(const C& c) {
  c.data();
  c.size();
}
bool SameBits(const C& a, const C& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
}

}  // namespace ql
