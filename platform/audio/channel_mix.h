// The mixer's inner loop: playing channels summed into the device's stereo 16-bit buffer.
// Private to the audio room (the mixer backend runs it on SDL's audio thread); tests call it
// directly.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ql {

struct MixChannel {
  const int16_t* pcm = nullptr;  // interleaved stereo
  size_t frames = 0;
  size_t at = 0;
  bool playing = false;  // paused and fading channels are playing
  bool loop = false;
  bool paused = false;
  float volume = 0;    // the gain, 0..1
  float fade = 1;      // the fade's gain, 0..1
  float fadeStep = 0;  // added per frame; a fade out that reaches 0 ends the sound
};

// Keeps a sum of loud sounds (an effect over the music) under full scale: a frame that would
// go over lowers the gain at once to just fit, and the gain then comes back smoothly, so the
// wave is turned down for a moment instead of having its tops cut off.
struct MixLimiter {
  static constexpr float kCeiling = 31650;         // -0.3 dBFS
  static constexpr float kRelease = 1.0f / 24000;  // gain regained a frame: from -2 dB in 0.1 s at 48 kHz
  float gain = 1;
};

// Writes `frames` stereo frames of the sum of the playing, unpaused channels into `out` (through
// `limiter` when given; clipped to 16 bits), and moves each channel on; a one-shot at its end and
// a finished fade out stop playing, a loop starts again.
void MixChannels(MixChannel* channels, int count, int16_t* out, int frames, MixLimiter* limiter = nullptr);

}  // namespace ql
