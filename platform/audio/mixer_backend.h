// Plays through SDL's audio device with a small mixer of our own: the clips are made in code, so
// nothing needs decoding, and SDL_mixer (with the decoder libraries it loads at every start)
// is not needed. When no audio device can be opened it says so in one log line and goes silent:
// every call still works, nothing sounds.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/channel_mix.h"

namespace ql {

class Log;

class MixerBackend : public AudioBackend {
 public:
  static constexpr int kDeviceRate = 48000;
  static constexpr int kChannels = 16;  // sounds at once; more start nothing

  explicit MixerBackend(Log& log);
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  bool deviceOpen() const { return device_ != 0; }
  // Whether the voice's channel is paused (a held voice: whether it will start paused).
  bool IsPaused(Voice voice) const;

  void AnnounceClips(const std::vector<double>& seconds) override { announced_ = seconds.size(); }
  void LoadClips(const std::vector<AudioClip>& clips) override;
  Voice Start(const VoiceRequest& request) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;
  void SetVolume(Voice voice, float volume) override;
  void SetPaused(Voice voice, bool paused) override;

 private:
  // A voice started before the clips came: it starts on its channel when they do.
  struct Held {
    bool active = false;
    int clip = -1;
    float gain = 0;  // VolumeGain of the player's volume
    bool loop = false;
    bool paused = false;
  };
  class Lock;
  // SDL's audio callback: `user` is the backend.
  static void Fill(void* user, unsigned char* stream, int bytes);
  bool Play(int channel, int clip, float gain, bool loop, bool paused = false);
  bool Owns(Voice voice) const;
  Held* HeldFor(Voice voice);
  int FreeChannel() const;

  Log& log_;
  uint32_t device_ = 0;
  std::vector<std::vector<int16_t>> clips_;  // device format; empty when a clip failed to convert
  std::vector<uint32_t> serials_;
  size_t announced_ = 0;
  bool loaded_ = false;
  std::vector<Held> held_;
  MixChannel channels_[kChannels];  // the device's thread reads them; changed under its lock
  MixLimiter limiter_;              // the device's thread's alone
};

}  // namespace ql
