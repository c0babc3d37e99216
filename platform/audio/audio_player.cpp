/*
 * Turns a component's public settings into at most one tracked backend voice. Play starts it
 * through AudioSystem and keeps the handle in voice_, which stopping, pausing and volume changes
 * then act on. Each update compares the audible volume with sentVolume_, the last one sent, so an
 * unchanged volume costs no backend call.
 */
#include "platform/audio/audio_player.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace ql {

namespace {
// NaN and negatives both mean silence.
float Clamp01(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }
}  // namespace

// voice_ stays at its default: with a shared handle, stopping the copy would stop the original's
// sound.
AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : BehaviourOf<AudioPlayer>(other),
      clip(other.clip),
      volume(other.volume),
      mute(other.mute),
      loop(other.loop),
      playOnStart(other.playOnStart) {}

AudioSystem* AudioPlayer::system() const { return attached() ? engine().System<AudioSystem>() : nullptr; }

float AudioPlayer::audibleVolume() const { return mute ? 0.0f : Clamp01(volume); }

void AudioPlayer::Play() {
  // Counted before the early return, so a call without an audio system, or on an object that is
  // not live, still counts.
  ++playCount_;
  AudioSystem* audio = system();
  if (!audio || !live()) return;
  audio->backend().Stop(voice_);
  sentVolume_ = audibleVolume();
  voice_ = audio->Start(clip, object().name(), sentVolume_, loop);
  // A sound started during an engine pause must be held at once, or it would play through the
  // pause.
  if (engine().paused()) audio->backend().SetPaused(voice_, true);
}

void AudioPlayer::Stop() {
  if (AudioSystem* audio = system()) audio->backend().Stop(voice_);
  voice_ = {};
}

bool AudioPlayer::isPlaying() const {
  AudioSystem* audio = system();
  return audio && audio->backend().IsPlaying(voice_);
}

void AudioPlayer::SetMute(bool muted) {
  mute = muted;
  PushVolume();
}

void AudioPlayer::SetVolume(float v) {
  volume = Clamp01(v);
  PushVolume();
}

void AudioPlayer::PushVolume() {
  float v = audibleVolume();
  // Exact comparison works because Clamp01 turns NaN into 0; a NaN would differ from itself and be
  // sent every frame.
  if (v == sentVolume_ || !voice_.valid()) return;
  if (AudioSystem* audio = system()) audio->backend().SetVolume(voice_, v);
  sentVolume_ = v;
}

void AudioPlayer::OnStart() {
  if (playOnStart) Play();
}

// The fields are public (scenes and the script driver write them), so a direct write is caught here.
void AudioPlayer::OnUpdate() { PushVolume(); }

void AudioPlayer::OnDisable() { Stop(); }

void AudioPlayer::OnDestroy() { Stop(); }

void AudioPlayer::OnPause(bool paused) {
  if (AudioSystem* audio = system()) audio->backend().SetPaused(voice_, paused);
}

void AudioPlayer::Describe(ClassBuilder<AudioPlayer>& c) {
  c.Field("clip", &AudioPlayer::clip)
      .Field("volume", &AudioPlayer::volume)
      .Field("mute", &AudioPlayer::mute)
      .Field("loop", &AudioPlayer::loop)
      .Field("playOnStart", &AudioPlayer::playOnStart)
      .Op<&AudioPlayer::Play>("Play")
      .Op<&AudioPlayer::Stop>("Stop");
}

}  // namespace ql
