// The component that plays one clip. Play() always counts, muted or not: muting only silences.
// A player stops when its object is hidden or destroyed; on an object that survives scene loads
// it plays on across them.
#pragma once

#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/core/behaviour.h"
#include "platform/data/class_registry.h"

namespace ql {

class AudioSystem;

class AudioPlayer : public BehaviourOf<AudioPlayer> {
 public:
  std::string clip;
  float volume = 1;  // 0..1
  bool mute = false;
  bool loop = false;
  bool playOnStart = false;

  AudioPlayer() = default;
  // A copy takes the settings only: it is silent and has played nothing yet.
  AudioPlayer(const AudioPlayer& other);

  void Play();  // from the start, even when already playing
  void Stop();
  bool isPlaying() const;
  void SetMute(bool muted);
  void SetVolume(float v);                      // clamped to 0..1
  int playCount() const { return playCount_; }  // Play() calls since launch

  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPause(bool paused) override;

  static void Describe(ClassBuilder<AudioPlayer>& c);

 private:
  AudioSystem* system() const;
  float audibleVolume() const;
  void PushVolume();

  Voice voice_;
  float sentVolume_ = 0;
  int playCount_ = 0;
};

}  // namespace ql
