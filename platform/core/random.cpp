/*
 * Expands one 64-bit seed into the four-word state that NextU64 advances; the integer, float and
 * disc draws all derive from it, so the same seed and the same calls give the same results. Draws
 * by rejection may advance the state more than once.
 */
#include "platform/core/random.h"

#include <cmath>

namespace ql {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  // SplitMix advances the local seed on each call, so the words differ and cannot all be zero, a
  // state the generator would never leave.
  for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**
uint64_t Random::NextU64() {
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int32_t Random::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  // Widened first: from INT32_MIN to INT32_MAX the span is 4294967295, which overflows int32_t.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = NextU64();
  while (r >= limit);
  return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Unit() {
  // 24 random bits over 2^24 steps, both ends reachable.
  uint32_t bits = static_cast<uint32_t>(NextU64() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) {
  float lo = a < b ? a : b, hi = a < b ? b : a;
  float v = lo + (hi - lo) * Unit();
  // Rounding in the line above can land just past hi.
  return v > hi ? hi : v;
}

Vec2 Random::InsideUnitDisc() {
  // Rejection from the square: uniform and cheap.
  for (;;) {
    float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

}  // namespace ql
