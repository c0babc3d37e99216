// An 8-bit RGBA colour: vertex colours and read-back pixels.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/core/math.h"

namespace ql {

struct Color8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color8&) const = default;
};

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
inline Color8 ToColor8(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace ql
