// Lockstep tests play the same moves in two worlds that differ in one mechanism, then compare
// them bit for bit.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/core/random.h"

namespace ql::test {

// Runs `f` on each side with the same random draws: each side gets a copy of the draw state,
// then the state moves on once.
template <class Side, class F>
void OnBothSides(Side& a, Side& b, Random& draw, F&& f) {
  Random before = draw;
  f(a, draw);
  draw = before;
  f(b, draw);
}

// A float's bits: the sides must agree exactly, -0 and NaNs included.
inline uint32_t BitsOf(float f) { return std::bit_cast<uint32_t>(f); }

}  // namespace ql::test
