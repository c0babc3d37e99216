/*
 * Stores an int or a float as 32 raw bits with its kind, and converts when it is read as the other
 * kind.
 */
#include "platform/prefs/pref_value.h"

#include "platform/core/compat.h"
#include <cmath>
#include <limits>

namespace ql {

PrefValue PrefValue::OfInt(int32_t v) { return {Kind::Int, std::bit_cast<uint32_t>(v)}; }

PrefValue PrefValue::OfFloat(float v) { return {Kind::Float, std::bit_cast<uint32_t>(v)}; }

int32_t PrefValue::AsInt() const {
  return isFloat() ? TruncateToInt32(std::bit_cast<float>(bits)) : std::bit_cast<int32_t>(bits);
}

float PrefValue::AsFloat() const {
  // Large ints round to the nearest float: 16777217 reads as 16777216.
  return isFloat() ? std::bit_cast<float>(bits) : static_cast<float>(std::bit_cast<int32_t>(bits));
}

int32_t TruncateToInt32(float f) {
  if (std::isnan(f)) return 0;
  // 2^31 is exact as a float; anything at or past it would overflow the cast.
  if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  // Rounds toward zero: 2.9 gives 2 and -2.9 gives -2.
  return static_cast<int32_t>(f);
}

}  // namespace ql
