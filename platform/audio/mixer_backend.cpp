#include "platform/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/log.h"

namespace ql {

namespace {

constexpr int kFadeMs = 15;  // a loop fades in, and a stopped sound fades out, to avoid clicks

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerBackend::MixerBackend(Log& log) : log_(log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.Write(std::string("audio: no audio device (") + SDL_GetError() + "); sound is off");
    return;
  }
  // No format changes allowed: SDL converts for the device, so clips can be made in one format.
  if (Mix_OpenAudioDevice(kDeviceRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    log_.Write(std::string("audio: no audio device (") + Mix_GetError() + "); sound is off");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  serials_.assign(kChannels, 0);
  pendingVolume_.assign(kChannels, -1);
  held_.assign(kChannels, Held{});
}

MixerBackend::~MixerBackend() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  FreeChunks();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::FreeChunks() {
  for (auto& c : clips_)
    if (c.chunk) Mix_FreeChunk(c.chunk);  // QuickLoad chunks do not own their samples
  clips_.clear();
}

void MixerBackend::LoadClips(const std::vector<AudioClip>& clips) {
  if (!open_) return;
  Mix_HaltChannel(-1);
  FreeChunks();
  clips_.resize(clips.size());
  for (size_t i = 0; i < clips.size(); ++i) {
    const AudioClip& clip = clips[i];
    SDL_AudioCVT cvt;
    if (clip.samples.empty() ||
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate,
                          AUDIO_S16SYS, 2, kDeviceRate) < 0) {
      log_.Write("audio: clip " + clip.name + " cannot be converted for the device");
      continue;
    }
    Loaded& out = clips_[i];
    int bytes = static_cast<int>(clip.samples.size() * sizeof(int16_t));
    out.pcm.resize(static_cast<size_t>(bytes) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(out.pcm.data(), clip.samples.data(), static_cast<size_t>(bytes));
    cvt.len = bytes;
    cvt.buf = out.pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      log_.Write("audio: clip " + clip.name + " cannot be converted for the device");
      out.pcm.clear();
      continue;
    }
    out.pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : bytes));
    out.chunk = Mix_QuickLoad_RAW(out.pcm.data(), static_cast<Uint32>(out.pcm.size()));
  }
  loaded_ = true;
  for (int ch = 0; ch < kChannels; ++ch) {
    Held& h = held_[static_cast<size_t>(ch)];
    if (!h.active) continue;
    h.active = false;
    if (Play(ch, h.clip, h.volume, h.loop) && h.paused) Mix_Pause(ch);
  }
}

int MixerBackend::FreeChannel() const {
  for (int ch = 0; ch < kChannels; ++ch)
    if (!Mix_Playing(ch) && !held_[static_cast<size_t>(ch)].active) return ch;
  return -1;
}

bool MixerBackend::Play(int ch, int clip, int volume, bool loop) {
  Mix_Chunk* chunk = clips_[static_cast<size_t>(clip)].chunk;
  if (!chunk) return false;
  Mix_Volume(ch, volume);
  pendingVolume_[static_cast<size_t>(ch)] = -1;
  return (loop ? Mix_FadeInChannel(ch, chunk, -1, kFadeMs) : Mix_PlayChannel(ch, chunk, 0)) >= 0;
}

Voice MixerBackend::Start(const VoiceRequest& request) {
  size_t known = loaded_ ? clips_.size() : announced_;
  if (!open_ || request.clip < 0 || static_cast<size_t>(request.clip) >= known) return {};
  if (loaded_ && !clips_[static_cast<size_t>(request.clip)].chunk) return {};
  // Picking the channel ourselves lets its volume be set before the first sample sounds.
  int ch = FreeChannel();
  if (ch < 0) return {};
  if (loaded_) {
    if (!Play(ch, request.clip, MixVolume(request.volume), request.loop)) return {};
  } else {
    held_[static_cast<size_t>(ch)] = {true, request.clip, MixVolume(request.volume), request.loop, false};
  }
  return {ch, ++serials_[static_cast<size_t>(ch)]};
}

MixerBackend::Held* MixerBackend::HeldFor(Voice voice) {
  if (!Owns(voice)) return nullptr;
  Held& h = held_[static_cast<size_t>(voice.slot)];
  return h.active ? &h : nullptr;
}

bool MixerBackend::Owns(Voice voice) const {
  return open_ && voice.valid() && voice.slot < kChannels &&
         serials_[static_cast<size_t>(voice.slot)] == voice.serial;
}

void MixerBackend::Stop(Voice voice) {
  if (Held* h = HeldFor(voice)) h->active = false;
  if (!Owns(voice)) return;
  ++serials_[static_cast<size_t>(voice.slot)];
  pendingVolume_[static_cast<size_t>(voice.slot)] = -1;
  // A paused channel would never finish its fade and stay taken.
  if (Mix_Paused(voice.slot))
    Mix_HaltChannel(voice.slot);
  else
    Mix_FadeOutChannel(voice.slot, kFadeMs);
}

bool MixerBackend::IsPlaying(Voice voice) const {
  return Owns(voice) && (held_[static_cast<size_t>(voice.slot)].active || Mix_Playing(voice.slot));
}

void MixerBackend::SetVolume(Voice voice, float volume) {
  if (Held* h = HeldFor(voice)) {
    h->volume = MixVolume(volume);
    return;
  }
  if (!IsPlaying(voice)) return;
  Mix_Volume(voice.slot, MixVolume(volume));
  if (Mix_FadingChannel(voice.slot) != MIX_NO_FADING)
    pendingVolume_[static_cast<size_t>(voice.slot)] = MixVolume(volume);
}

void MixerBackend::Advance(double) {
  if (!open_) return;
  for (int ch = 0; ch < kChannels; ++ch) {
    int& pending = pendingVolume_[static_cast<size_t>(ch)];
    if (pending < 0 || Mix_FadingChannel(ch) != MIX_NO_FADING) continue;
    Mix_Volume(ch, pending);
    pending = -1;
  }
}

void MixerBackend::SetPaused(Voice voice, bool paused) {
  if (Held* h = HeldFor(voice)) {
    h->paused = paused;
    return;
  }
  if (!IsPlaying(voice)) return;
  if (paused)
    Mix_Pause(voice.slot);
  else
    Mix_Resume(voice.slot);
}

}  // namespace ql
