/*
 * Plays clips on sixteen channels that SDL's audio thread mixes in a callback. Code outside the
 * callback touches a channel only under the device's lock. Start picks a free channel and returns
 * its number with a serial, and later calls act only while that pair still matches. Until
 * LoadClips has run, a started voice is just noted in held_; LoadClips then plays it on the
 * channel it was given, so the caller's Voice stays good.
 */
#include "platform/audio/mixer_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/audio/volume_law.h"
#include "platform/core/log.h"

namespace ql {

namespace {

constexpr int kFadeMs = 15;  // a loop fades in, and a stopped sound fades out, to avoid clicks
// Change of level per frame: 15 ms at 48000 Hz is 720 frames, so a full fade takes 720 steps of
// 1/720.
constexpr float kFadeStep = 1000.0f / (kFadeMs * MixerBackend::kDeviceRate);

}  // namespace

// The device's lock for the life of a scope: its thread never sees a channel half changed.
class MixerBackend::Lock {
 public:
  explicit Lock(const MixerBackend& b) : device_(b.device_) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~Lock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

void MixerBackend::Fill(void* user, unsigned char* stream, int bytes) {
  auto* backend = static_cast<MixerBackend*>(user);
  // A stereo frame of 16-bit samples is 4 bytes, so a request for 4096 bytes mixes 1024 frames.
  MixChannels(backend->channels_, kChannels, reinterpret_cast<int16_t*>(stream),
              bytes / static_cast<int>(2 * sizeof(int16_t)), &backend->limiter_);
}

MixerBackend::MixerBackend(Log& log) : log_(log) {
  serials_.assign(kChannels, 0);
  held_.assign(kChannels, Held{});
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.Write(std::string("audio: no audio device (") + SDL_GetError() + "); sound is off");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kDeviceRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Fill;
  want.userdata = this;
  // No format changes allowed: SDL converts for the device, so clips can be made in one format.
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    log_.Write(std::string("audio: no audio device (") + SDL_GetError() + "); sound is off");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

MixerBackend::~MixerBackend() {
  // With no device, the constructor has already left SDL's audio subsystem or never got into it,
  // so there is nothing to undo.
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // waits for the callback: the samples may go after it
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::LoadClips(const std::vector<AudioClip>& clips) {
  if (!device_) return;
  std::vector<std::vector<int16_t>> converted(clips.size());
  for (size_t i = 0; i < clips.size(); ++i) {
    const AudioClip& clip = clips[i];
    SDL_AudioCVT cvt;
    if (clip.samples.empty() || SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels),
                                                  clip.sampleRate, AUDIO_S16SYS, 2, kDeviceRate) < 0) {
      log_.Write("audio: clip " + clip.name + " cannot be converted for the device");
      continue;
    }
    std::vector<int16_t>& out = converted[i];
    const int bytes = static_cast<int>(clip.samples.size() * sizeof(int16_t));
    // SDL converts in place and can need len_mult times the input's room on the way, so the buffer
    // grows first and is cut to the real length afterwards.
    out.resize(clip.samples.size() * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(out.data(), clip.samples.data(), static_cast<size_t>(bytes));
    cvt.len = bytes;
    cvt.buf = reinterpret_cast<Uint8*>(out.data());
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      log_.Write("audio: clip " + clip.name + " cannot be converted for the device");
      out.clear();
      continue;
    }
    out.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : bytes) / sizeof(int16_t));
  }
  {
    // The slow conversion is done before the lock is taken, so the callback is not held up by it.
    // Channels are cleared first because they point into the old clips_, which the move frees.
    Lock lock(*this);
    for (MixChannel& ch : channels_) ch = MixChannel{};
    clips_ = std::move(converted);
  }
  loaded_ = true;
  for (int c = 0; c < kChannels; ++c) {
    Held& h = held_[static_cast<size_t>(c)];
    if (!h.active) continue;
    // From here the voice is answered for by its channel, not by held_. If its clip failed to
    // convert, Play returns false and the voice simply reads as ended.
    h.active = false;
    Play(c, h.clip, h.gain, h.loop, h.paused);
  }
}

// A held voice has its channel reserved although nothing plays there yet, so both records are
// checked. Returns -1 when every channel is taken.
int MixerBackend::FreeChannel() const {
  Lock lock(*this);
  for (int c = 0; c < kChannels; ++c)
    if (!channels_[c].playing && !held_[static_cast<size_t>(c)].active) return c;
  return -1;
}

// The clip must be a valid index into clips_. The channel keeps a bare pointer into that clip, so
// clips_ may only be replaced after the channels are cleared, as LoadClips does.
bool MixerBackend::Play(int c, int clip, float gain, bool loop, bool paused) {
  const std::vector<int16_t>& pcm = clips_[static_cast<size_t>(clip)];
  if (pcm.empty()) return false;
  Lock lock(*this);
  MixChannel& ch = channels_[c];
  ch = MixChannel{};
  ch.pcm = pcm.data();
  // Samples are interleaved left and right: 96000 of them are 48000 frames, one second.
  ch.frames = pcm.size() / 2;
  ch.playing = true;
  ch.loop = loop;
  ch.paused = paused;
  ch.volume = gain;
  if (loop) {
    ch.fade = 0;
    ch.fadeStep = kFadeStep;
  }
  return true;
}

Voice MixerBackend::Start(const VoiceRequest& request) {
  size_t known = loaded_ ? clips_.size() : announced_;
  if (!device_ || request.clip < 0 || static_cast<size_t>(request.clip) >= known) return {};
  if (loaded_ && clips_[static_cast<size_t>(request.clip)].empty()) return {};
  int c = FreeChannel();
  if (c < 0) return {};
  if (loaded_) {
    if (!Play(c, request.clip, VolumeGain(request.volume), request.loop)) return {};
  } else {
    held_[static_cast<size_t>(c)] = {true, request.clip, VolumeGain(request.volume), request.loop, false};
  }
  // The new serial makes voices handed out earlier for this channel stale: after {3, 4}, the next
  // start on channel 3 returns {3, 5}, and calls with {3, 4} do nothing.
  return {c, ++serials_[static_cast<size_t>(c)]};
}

MixerBackend::Held* MixerBackend::HeldFor(Voice voice) {
  if (!Owns(voice)) return nullptr;
  Held& h = held_[static_cast<size_t>(voice.slot)];
  return h.active ? &h : nullptr;
}

bool MixerBackend::Owns(Voice voice) const {
  return device_ && voice.valid() && voice.slot < kChannels &&
         serials_[static_cast<size_t>(voice.slot)] == voice.serial;
}

void MixerBackend::Stop(Voice voice) {
  if (Held* h = HeldFor(voice)) h->active = false;
  if (!Owns(voice)) return;
  // Makes the voice stale at once, so IsPlaying is false while the channel still fades out.
  // HeldFor has to run before this, since it relies on the old serial.
  ++serials_[static_cast<size_t>(voice.slot)];
  Lock lock(*this);
  MixChannel& ch = channels_[voice.slot];
  // A paused channel would never finish its fade and stay taken.
  if (ch.paused) {
    ch.playing = false;
  } else if (ch.playing) {
    ch.fadeStep = -kFadeStep;
  }
}

bool MixerBackend::IsPlaying(Voice voice) const {
  if (!Owns(voice)) return false;
  // A held voice counts as playing, though it makes no sound until the clips arrive.
  if (held_[static_cast<size_t>(voice.slot)].active) return true;
  Lock lock(*this);
  return channels_[voice.slot].playing;
}

bool MixerBackend::IsPaused(Voice voice) const {
  if (!Owns(voice)) return false;
  const Held& h = held_[static_cast<size_t>(voice.slot)];
  if (h.active) return h.paused;
  Lock lock(*this);
  return channels_[voice.slot].playing && channels_[voice.slot].paused;
}

void MixerBackend::SetVolume(Voice voice, float volume) {
  if (Held* h = HeldFor(voice)) {
    h->gain = VolumeGain(volume);
    return;
  }
  if (!Owns(voice)) return;
  Lock lock(*this);
  if (channels_[voice.slot].playing) channels_[voice.slot].volume = VolumeGain(volume);
}

void MixerBackend::SetPaused(Voice voice, bool paused) {
  if (Held* h = HeldFor(voice)) {
    h->paused = paused;
    return;
  }
  if (!Owns(voice)) return;
  Lock lock(*this);
  if (channels_[voice.slot].playing) channels_[voice.slot].paused = paused;
}

}  // namespace ql
