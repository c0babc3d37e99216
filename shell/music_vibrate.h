// The app's sound players and its three on/off settings (effects, music, vibration), for the
// whole run.
#pragma once

#include "platform/audio/audio_player.h"
#include "platform/data/class_registry.h"

namespace quillop {

class MusicVibrate : public ql::BehaviourOf<MusicVibrate> {
 public:
  static MusicVibrate* Instance;  // the live instance, or none

  ql::Ref<ql::AudioPlayer> Musick;
  ql::Ref<ql::AudioPlayer> coin, score, tap, Out, tak, swoosh;

  MusicVibrate() = default;
  MusicVibrate(const MusicVibrate&) = default;
  ~MusicVibrate() override;

  void ToggleSound();
  void ToggleMusic();
  void ToggleVibtation();

  // The six effect players in their fixed order.
  ql::AudioPlayer* Effect(size_t i) const;
  static constexpr size_t kEffectCount = 6;
  static const char* const kEffectNames[kEffectCount];
  ql::AudioPlayer* EffectNamed(std::string_view name) const;

  // Applies the stored "Muted" and "Mute" settings (and, once a settings panel has started,
  // the stored volume) to the players.
  void ApplyStoredSettings();

  void OnCreate() override;
  void OnDestroy() override;
  static void Describe(ql::ClassBuilder<MusicVibrate>& c);
};

// Plays an effect of the live MusicVibrate, if there is one and it has that player.
void PlayEffect(ql::Engine& engine, ql::Ref<ql::AudioPlayer> MusicVibrate::*player);
// Vibrates the device unless "Silent" is set.
void VibrateUnlessSilent(ql::Engine& engine);

}  // namespace quillop
