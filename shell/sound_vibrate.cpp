/*
 * Drives the settings panel from the stored preferences. A switch press flips the stored value
 * through MusicVibrate, then an update method reads it back, redraws the switch and, for sound and
 * music, mutes the players. The slider sets the music volume and stores it under "Awaz". OnStart
 * runs the same update methods, so panel and players agree from the start.
 */
#include "shell/sound_vibrate.h"

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "shell/app_services.h"
#include "shell/music_vibrate.h"

namespace quillop {

namespace {
// Channels above 1 saturate when drawn: these are the designers' pale "off" colours.
const ql::Color kOn{0, 1, 0, 1};
const ql::Color kSoundOff{129, 128, 127, 0.8f};
const ql::Color kVibrationOff{127, 128, 129, 0.8f};
constexpr float kKnobX = 16;

// Icon and knob are handled separately, so a switch lacking one still shows the other. The knob
// sits at x 16 when on and -16 when off.
void ShowSwitch(const ql::ObjectRef& icon, const ql::ObjectRef& knob, bool on, const ql::Color& offColour) {
  if (ql::Object* i = icon.get())
    if (auto* image = i->Get<ql::Image>()) image->color = on ? kOn : offColour;
  if (ql::Object* k = knob.get()) {
    float x = on ? kKnobX : -kKnobX;
    k->SetLocalPosition({x, 0, 0});
    // A UI knob is placed by its rect, whose anchored position is its local position.
    if (auto* rect = k->Get<ql::UiRect>()) rect->anchoredPosition = {x, 0};
  }
}
}  // namespace

void SoundVibrate::OnStart() {
  musicvibrate_ = engine().FindFirst<MusicVibrate>();
  ql::PrefsStore& prefs = PrefsOf(engine());
  firstPlayint_ = prefs.GetInt("FirstPlay");
  ql::Slider* slider = backgroundslider.get();
  if (firstPlayint_ != 0) {
    backgroundfloat = prefs.GetFloat("Awaz");
  } else {
    backgroundfloat = kFirstVolume;
    prefs.SetFloat("Awaz", kFirstVolume);
    // Any nonzero value marks the volume as stored, so later starts read "Awaz", and MusicVibrate
    // begins to apply it too.
    prefs.SetInt("FirstPlay", -1);
  }
  // Must come before updateawaz, which stores whatever the slider holds; otherwise the slider's
  // scene value would overwrite the volume just read.
  if (slider) slider->SetValue(backgroundfloat);
  updateawaz();
  updatemusicicon();
  updatevibtateicon();
  updatesoundicon();
}

void SoundVibrate::pauseSound() {
  // The flip comes first because the update reads the stored value. Without a MusicVibrate nothing
  // flips and the switch is redrawn unchanged.
  if (musicvibrate_) musicvibrate_->ToggleSound();
  updatesoundicon();
}

void SoundVibrate::pauseMusic() {
  if (musicvibrate_) musicvibrate_->ToggleMusic();
  updatemusicicon();
}

void SoundVibrate::pausevibrate() {
  if (musicvibrate_) musicvibrate_->ToggleVibtation();
  updatevibtateicon();
}

void SoundVibrate::updateawaz() {
  ql::Slider* slider = backgroundslider.get();
  // With no slider there is no value to take, so both the player's volume and the stored one stay
  // as they are.
  if (!slider) return;
  if (musicvibrate_)
    if (ql::AudioPlayer* music = musicvibrate_->Musick.get()) music->SetVolume(slider->value);
  SaveSoundvalue();
}

void SoundVibrate::SaveSoundvalue() {
  if (ql::Slider* slider = backgroundslider.get()) PrefsOf(engine()).SetFloat("Awaz", slider->value);
}

void SoundVibrate::Vibrata() { VibrateUnlessSilent(engine()); }

void SoundVibrate::updatesoundicon() {
  bool off = PrefsOf(engine()).GetInt("Muted") != 0;
  ShowSwitch(volumeicon, volumecircle, !off, kSoundOff);
  if (!musicvibrate_) return;
  // Mutes all six effect players together; the music player follows its own setting, "Mute".
  for (size_t i = 0; i < MusicVibrate::kEffectCount; ++i)
    if (ql::AudioPlayer* p = musicvibrate_->Effect(i)) p->SetMute(off);
}

void SoundVibrate::updatemusicicon() {
  bool off = PrefsOf(engine()).GetInt("Mute") != 0;
  if (musicvibrate_)
    if (ql::AudioPlayer* music = musicvibrate_->Musick.get()) music->SetMute(off);
  ShowSwitch(musicicon, musiccircle, !off, kSoundOff);
}

void SoundVibrate::updatevibtateicon() {
  // Vibration has no player to mute: VibrateUnlessSilent reads "Silent" at each call.
  ShowSwitch(vibrateicon, vibratecircle, PrefsOf(engine()).GetInt("Silent") == 0, kVibrationOff);
}

void SoundVibrate::Describe(ql::ClassBuilder<SoundVibrate>& c) {
  c.Field("volumeicon", &SoundVibrate::volumeicon)
      .Field("vibrateicon", &SoundVibrate::vibrateicon)
      .Field("volumecircle", &SoundVibrate::volumecircle)
      .Field("vibratecircle", &SoundVibrate::vibratecircle)
      .Field("musicicon", &SoundVibrate::musicicon)
      .Field("musiccircle", &SoundVibrate::musiccircle)
      .Field("backgroundslider", &SoundVibrate::backgroundslider)
      .Field("backgroundfloat", &SoundVibrate::backgroundfloat)
      .Field("firstPlayint", &SoundVibrate::firstPlayint_)
      .Op<&SoundVibrate::pauseSound>("pauseSound")
      .Op<&SoundVibrate::pauseMusic>("pauseMusic")
      .Op<&SoundVibrate::pausevibrate>("pausevibrate")
      .Op<&SoundVibrate::updateawaz>("updateawaz")
      .Op<&SoundVibrate::Vibrata>("Vibrata");
}

}  // namespace quillop
