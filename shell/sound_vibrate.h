// The settings panel: three switches (effects, music, vibration) and the music volume slider.
#pragma once

#include "platform/data/class_registry.h"
#include "platform/ui/slider.h"

namespace quillop {

class MusicVibrate;

class SoundVibrate : public ql::BehaviourOf<SoundVibrate> {
 public:
  // The music volume used and stored when "FirstPlay" is still 0.
  static constexpr float kFirstVolume = 0.25f;

  ql::ObjectRef volumeicon, vibrateicon, volumecircle, vibratecircle, musicicon, musiccircle;
  ql::Ref<ql::Slider> backgroundslider;
  // The volume OnStart read or chose; moving the slider later does not update it.
  float backgroundfloat = 0;

  void OnStart() override;

  void pauseSound();
  void pauseMusic();
  void pausevibrate();
  void updateawaz();
  void Vibrata();

  static void Describe(ql::ClassBuilder<SoundVibrate>& c);

 private:
  void SaveSoundvalue();
  void updatesoundicon();
  void updatemusicicon();
  void updatevibtateicon();
  // Looked up once in OnStart and not owned; null when no MusicVibrate was found.
  MusicVibrate* musicvibrate_ = nullptr;
  int32_t firstPlayint_ = 0;
};

}  // namespace quillop
