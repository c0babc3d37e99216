/*
 * Keeps one set of sound players alive across scene loads and applies the stored on/off settings
 * to them. The toggles change only the stored values; the players follow when ApplyStoredSettings
 * runs or when the settings panel refreshes its switches. Games reach the players through
 * PlayEffect and VibrateUnlessSilent, which do nothing when the player or device is absent.
 */
#include "shell/music_vibrate.h"

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "shell/app_services.h"

namespace quillop {

MusicVibrate* MusicVibrate::Instance = nullptr;
// Must keep the order of the player array in Effect, since EffectNamed uses the index found here
// to pick the player.
const char* const MusicVibrate::kEffectNames[kEffectCount] = {"coin", "score", "tap", "Out", "tak", "swoosh"};

namespace {
// Any nonzero value counts as set and becomes 0; 0 becomes 1.
void Flip(ql::PrefsStore& prefs, const char* key) { prefs.SetInt(key, prefs.GetInt(key) == 0 ? 1 : 0); }
}  // namespace

MusicVibrate::~MusicVibrate() {
  if (Instance == this) Instance = nullptr;
}

void MusicVibrate::OnCreate() {
  // The first instance wins: a later one, for example from reloading a scene that carries it,
  // destroys its own object and leaves Instance and the settings alone.
  if (Instance && Instance != this) {
    engine().Destroy(object());
    return;
  }
  Instance = this;
  object().SetSurvivesSceneLoad(true);
  ApplyStoredSettings();
}

void MusicVibrate::OnDestroy() {
  // The test matters for a rejected duplicate, whose end must not clear the pointer to the
  // survivor.
  if (Instance == this) Instance = nullptr;
}

ql::AudioPlayer* MusicVibrate::Effect(size_t i) const {
  const ql::Ref<ql::AudioPlayer>* players[kEffectCount] = {&coin, &score, &tap, &Out, &tak, &swoosh};
  return i < kEffectCount ? players[i]->get() : nullptr;
}

ql::AudioPlayer* MusicVibrate::EffectNamed(std::string_view name) const {
  for (size_t i = 0; i < kEffectCount; ++i)
    if (name == kEffectNames[i]) return Effect(i);
  return nullptr;
}

void MusicVibrate::ApplyStoredSettings() {
  ql::PrefsStore& prefs = PrefsOf(engine());
  bool effectsOff = prefs.GetInt("Muted") != 0;
  for (size_t i = 0; i < kEffectCount; ++i)
    if (ql::AudioPlayer* p = Effect(i)) p->SetMute(effectsOff);
  if (ql::AudioPlayer* music = Musick.get()) {
    music->SetMute(prefs.GetInt("Mute") != 0);
    // Before any settings panel has started there is no stored volume: keep the scene's.
    if (prefs.GetInt("FirstPlay") != 0) music->SetVolume(prefs.GetFloat("Awaz"));
  }
}

void MusicVibrate::ToggleSound() { Flip(PrefsOf(engine()), "Muted"); }
void MusicVibrate::ToggleMusic() { Flip(PrefsOf(engine()), "Mute"); }
void MusicVibrate::ToggleVibtation() { Flip(PrefsOf(engine()), "Silent"); }

void MusicVibrate::Describe(ql::ClassBuilder<MusicVibrate>& c) {
  c.Field("Musick", &MusicVibrate::Musick)
      .Field("coin", &MusicVibrate::coin)
      .Field("score", &MusicVibrate::score)
      .Field("tap", &MusicVibrate::tap)
      .Field("Out", &MusicVibrate::Out)
      .Field("tak", &MusicVibrate::tak)
      .Field("swoosh", &MusicVibrate::swoosh)
      .Op<&MusicVibrate::ToggleSound>("ToggleSound")
      .Op<&MusicVibrate::ToggleMusic>("ToggleMusic")
      .Op<&MusicVibrate::ToggleVibtation>("ToggleVibtation");
}

// Takes a pointer to member, so callers name the effect as &MusicVibrate::coin and need not hold
// an instance.
void PlayEffect(ql::Engine& engine, ql::Ref<ql::AudioPlayer> MusicVibrate::*player) {
  MusicVibrate* mv = engine.FindFirst<MusicVibrate>();
  if (!mv) return;
  if (ql::AudioPlayer* p = (mv->*player).get()) p->Play();
}

void VibrateUnlessSilent(ql::Engine& engine) {
  if (PrefsOf(engine).GetInt("Silent") != 0) return;
  if (ql::Device* d = ql::DeviceOf(engine)) d->Vibrate();
}

}  // namespace quillop
