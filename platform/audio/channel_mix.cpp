/*
 * Sums the channels as floats, one chunk at a time, then limits the sum and rounds it to 16 bits.
 * Position and fade live in each channel and the gain in the limiter, so sound carries on unbroken
 * across chunks and calls.
 */
#include "platform/audio/channel_mix.h"

#include <algorithm>
#include <cmath>

namespace ql {

namespace {

constexpr int kChunk = 256;  // frames summed at a time, in floats on the stack

// Adds a channel's next `frames` frames to `sum`, moving it on.
void AddChannel(MixChannel& ch, float* sum, int frames) {
  for (int f = 0; f < frames; ++f) {
    // Checked before reading, so a one-shot whose last frame fills the chunk still counts as
    // playing until the next one.
    if (ch.at >= ch.frames) {
      if (!ch.loop) {
        ch.playing = false;
        return;
      }
      ch.at = 0;
    }
    if (ch.fadeStep != 0) {
      ch.fade += ch.fadeStep;
      // The step comes before the gain: from 1 with a step of -0.25, three frames sound at 0.75,
      // 0.5 and 0.25, and the fourth ends the channel.
      if (ch.fade >= 1) {
        ch.fade = 1;
        ch.fadeStep = 0;
      } else if (ch.fade <= 0) {
        ch.playing = false;
        return;
      }
    }
    const float gain = ch.volume * ch.fade;
    sum[2 * f] += gain * static_cast<float>(ch.pcm[2 * ch.at]);
    sum[2 * f + 1] += gain * static_cast<float>(ch.pcm[2 * ch.at + 1]);
    ++ch.at;
  }
}

void Limit(MixLimiter& limiter, float* sum, int frames) {
  for (int f = 0; f < frames; ++f) {
    const float peak = std::max(std::fabs(sum[2 * f]), std::fabs(sum[2 * f + 1]));
    limiter.gain = std::min(1.0f, limiter.gain + MixLimiter::kRelease);
    // A peak of 40000 at gain 1 sets the gain to 0.79125, which takes about 5010 quieter frames to
    // return to 1. Both sides share it, which keeps the stereo balance.
    if (peak * limiter.gain > MixLimiter::kCeiling) limiter.gain = MixLimiter::kCeiling / peak;
    sum[2 * f] *= limiter.gain;
    sum[2 * f + 1] *= limiter.gain;
  }
}

}  // namespace

void MixChannels(MixChannel* channels, int count, int16_t* out, int frames, MixLimiter* limiter) {
  float sum[2 * kChunk];
  for (int done = 0; done < frames; done += kChunk) {
    const int n = std::min(kChunk, frames - done);
    std::fill(sum, sum + 2 * n, 0.0f);
    for (int c = 0; c < count; ++c) {
      MixChannel& ch = channels[c];
      if (ch.playing && !ch.paused && ch.pcm) AddChannel(ch, sum, n);
    }
    if (limiter) Limit(*limiter, sum, n);
    int16_t* o = out + 2 * static_cast<ptrdiff_t>(done);
    for (int i = 0; i < 2 * n; ++i) o[i] = static_cast<int16_t>(std::clamp(std::lround(sum[i]), -32768L, 32767L));
  }
}

}  // namespace ql
