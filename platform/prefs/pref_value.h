#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace ql {

// One stored value: its type and its 32 raw bits (the int32, or the float's bit pattern).
// Equality is by type and bits, so -0.0f differs from 0.0f and a NaN equals itself.
struct PrefValue {
  enum class Kind : uint8_t { Int = 0, Float = 1 };

  Kind kind = Kind::Int;
  uint32_t bits = 0;

  static PrefValue OfInt(int32_t v);
  static PrefValue OfFloat(float v);

  bool isFloat() const { return kind == Kind::Float; }
  // The value read as each type, by the cross-type rule.
  int32_t AsInt() const;
  float AsFloat() const;

  friend bool operator==(const PrefValue&, const PrefValue&) = default;
};

// Truncates toward zero, saturating to the int32 range; NaN gives 0.
int32_t TruncateToInt32(float f);

// Every key of a store, sorted; std::less<> allows lookups by string_view.
using PrefsCache = std::map<std::string, PrefValue, std::less<>>;

}  // namespace ql
