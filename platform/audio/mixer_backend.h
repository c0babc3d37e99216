// Plays through SDL_mixer. When no audio device can be opened it says so in one log line and
// goes silent: every call still works, nothing sounds. One per process: SDL_mixer has one device.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"

struct Mix_Chunk;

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

  bool deviceOpen() const { return open_; }

  void AnnounceClips(const std::vector<double>& seconds) override { announced_ = seconds.size(); }
  void LoadClips(const std::vector<AudioClip>& clips) override;
  Voice Start(const VoiceRequest& request) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;
  void SetVolume(Voice voice, float volume) override;
  void SetPaused(Voice voice, bool paused) override;
  void Advance(double seconds) override;

 private:
  struct Loaded {
    std::vector<uint8_t> pcm;  // device format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  // A voice started before the clips came: it starts on its channel when they do.
  struct Held {
    bool active = false;
    int clip = -1;
    int volume = 0;
    bool loop = false;
    bool paused = false;
  };
  bool Play(int channel, int clip, int volume, bool loop);
  bool Owns(Voice voice) const;
  Held* HeldFor(Voice voice);
  int FreeChannel() const;
  void FreeChunks();

  Log& log_;
  bool open_ = false;
  std::vector<Loaded> clips_;
  std::vector<uint32_t> serials_;
  // A fade restores the volume it began with when it ends; a change made meanwhile waits here.
  std::vector<int> pendingVolume_;
  size_t announced_ = 0;
  bool loaded_ = false;
  std::vector<Held> held_;
};

}  // namespace ql
