#include "platform/audio/volume_law.h"

#include <algorithm>
#include <cmath>

namespace ql {

namespace {
constexpr float kBend = 2.5f;  // the larger, the sooner the curve flattens towards full level
}  // namespace

float VolumeGain(float volume) {
  if (!(volume > 0)) return 0;
  return std::tanh(kBend * std::min(volume, 1.0f)) / std::tanh(kBend);
}

}  // namespace ql
