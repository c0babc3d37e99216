// Plays nothing, but keeps every voice for as long as its clip would sound and counts plays per
// player name: the headless host uses it and the script driver reads the counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/string_map.h"

namespace ql {

class SilentBackend : public AudioBackend {
 public:
  struct VoiceState {
    int clip = -1;
    std::string player;
    float volume = 1;
    bool loop = false;
    bool paused = false;
    double remaining = 0;  // seconds left; ignored for loops
  };

  void AnnounceClips(const std::vector<double>& seconds) override { clipSeconds_ = seconds; }
  void LoadClips(const std::vector<AudioClip>& clips) override;
  Voice Start(const VoiceRequest& request) override;
  void Stop(Voice voice) override;
  bool IsPlaying(Voice voice) const override;
  void SetVolume(Voice voice, float volume) override;
  void SetPaused(Voice voice, bool paused) override;
  void Advance(double seconds) override;

  // Plays started for objects of this name since launch, muted ones included.
  int plays(std::string_view player) const;
  int totalPlays() const { return totalPlays_; }
  // What is sounding now, for checks on volume and pause.
  std::vector<VoiceState> playingVoices() const;
  const VoiceState* Find(Voice voice) const;

 private:
  struct Slot {
    bool used = false;
    uint32_t serial = 0;
    VoiceState state;
  };
  VoiceState* Mutable(Voice voice);

  std::vector<double> clipSeconds_;
  std::vector<Slot> slots_;
  StringMap<int> plays_;
  int totalPlays_ = 0;
};

}  // namespace ql
