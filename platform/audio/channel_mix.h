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
  float volume = 0;    // 0..1
  float fade = 1;      // the fade's gain, 0..1
  float fadeStep = 0;  // added per frame; a fade out that reaches 0 ends the sound
};

// Writes `frames` stereo frames of the sum of the playing, unpaused channels into `out` (clipped
// to 16 bits), and moves each channel on; a one-shot at its end and a finished fade out stop
// playing, a loop starts again.
void MixChannels(MixChannel* channels, int count, int16_t* out, int frames);

}  // namespace ql
