// The one seedable random source. Draws are defined here, not by the standard library's
// distributions, so a seed replays the same game on every compiler.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace ql {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  // Integer over [min, max): max is excluded, so Range(1, 2) is always 1. When max <= min, min.
  int32_t Range(int32_t min, int32_t max);
  // Float over the closed range between a and b, whichever comes first.
  float Range(float a, float b);
  // Float in [0, 1].
  float Unit();
  // A point uniformly inside the unit disc.
  Vec2 InsideUnitDisc();

  uint64_t NextU64();

 private:
  uint64_t s_[4];
};

}  // namespace ql
