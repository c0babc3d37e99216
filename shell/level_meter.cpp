#include "shell/level_meter.h"

namespace quillop {

namespace {
constexpr float kTop = 10.0f;
// Band b covers [b, b + 1]; the divisors are the designers' minutes per band, in seconds.
constexpr float kGrowthDivisor[10] = {60, 360, 720, 1080, 1440, 1800, 2160, 2520, 2880, 3600};
constexpr float kDecayDivisor[10] = {3600, 3240, 2880, 2520, 2160, 1440, 1080, 720, 360, 60};
}  // namespace

float GrowLevel(float level, float frameTime) {
  for (int band = 0; band < 10; ++band) {
    float lo = static_cast<float>(band), hi = lo + 1;
    // Only the last band's upper bound is strict, so the meter rests at exactly 10.
    bool inside = level >= lo && (band == 9 ? level < hi : level <= hi);
    if (!inside) continue;
    level += frameTime / kGrowthDivisor[band];
    if (level > kTop) level = kTop;
  }
  return level;
}

float DecayLevel(float level, float frameTime) {
  for (int band = 0; band < 10; ++band) {
    float lo = static_cast<float>(band), hi = lo + 1;
    // Only the first band's lower bound is strict, so the meter rests at exactly 0.
    bool inside = (band == 0 ? level > lo : level >= lo) && level <= hi;
    if (!inside) continue;
    level -= frameTime / kDecayDivisor[band];
    if (level < 0) level = 0;
  }
  return level;
}

}  // namespace quillop
