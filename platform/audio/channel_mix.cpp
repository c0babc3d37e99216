#include "platform/audio/channel_mix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ql {

void MixChannels(MixChannel* channels, int count, int16_t* out, int frames) {
  std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(int16_t));
  for (int c = 0; c < count; ++c) {
    MixChannel& ch = channels[c];
    if (!ch.playing || ch.paused || !ch.pcm) continue;
    for (int f = 0; f < frames; ++f) {
      if (ch.at >= ch.frames) {
        if (!ch.loop) {
          ch.playing = false;
          break;
        }
        ch.at = 0;
      }
      if (ch.fadeStep != 0) {
        ch.fade += ch.fadeStep;
        if (ch.fade >= 1) {
          ch.fade = 1;
          ch.fadeStep = 0;
        } else if (ch.fade <= 0) {
          ch.playing = false;
          break;
        }
      }
      const float gain = ch.volume * ch.fade;
      for (int s = 0; s < 2; ++s) {
        int16_t& o = out[2 * f + s];
        const float mixed =
            static_cast<float>(o) + gain * static_cast<float>(ch.pcm[2 * ch.at + static_cast<size_t>(s)]);
        o = static_cast<int16_t>(std::clamp(std::lround(mixed), -32768L, 32767L));
      }
      ++ch.at;
    }
  }
}

}  // namespace ql
