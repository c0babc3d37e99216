// Where sound goes: the device through SDL audio, or nowhere (headless runs and tests).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ql {

// A handle to one playing sound. It goes stale when that sound ends or is stopped, even if the
// backend reuses its slot for another sound.
struct Voice {
  int32_t slot = -1;
  uint32_t serial = 0;
  bool valid() const { return slot >= 0; }
};

struct VoiceRequest {
  int clip = -1;            // index into the clips given to LoadClips
  std::string_view player;  // the playing object's name, for counting
  float volume = 1;         // 0..1, already zero when muted
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Each clip's length in seconds, before any Start and perhaps before the samples are made;
  // clip indices refer to this list. A backend that plays nothing times its voices by it.
  virtual void AnnounceClips(const std::vector<double>& /*seconds*/) {}
  // The clips themselves, once (indices as announced). A backend that plays sound holds back the
  // voices started before they came and starts them now.
  virtual void LoadClips(const std::vector<AudioClip>& clips) = 0;
  // An invalid voice when nothing could be started.
  virtual Voice Start(const VoiceRequest& request) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual bool IsPlaying(Voice voice) const = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  virtual void SetPaused(Voice voice, bool paused) = 0;
  // Real seconds since the last call, once a frame; for backends that keep their own clock.
  virtual void Advance(double /*seconds*/) {}
};

}  // namespace ql
