/*
 * Gives the backend the clip lengths at construction and the samples once, either in the first
 * frame that finds the worker done or earlier, when a caller asks for the clips. The future is the
 * switch: while it is valid the clips are still to be taken, and taking them empties it. Starting
 * a voice never waits, because names are looked up in kClipNames, whose order the clip list
 * shares.
 */
#include "platform/audio/audio_system.h"

#include <chrono>
#include <system_error>

#include "platform/audio/clip_synthesis.h"
#include "platform/core/engine.h"

namespace ql {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, Log& log) : backend_(std::move(backend)), log_(log) {
  backend_->AnnounceClips(ClipLengths(kSampleRate));
  try {
    made_ = std::async(std::launch::async, SynthesizeAllClips, kSampleRate);
  } catch (const std::system_error&) {
    // No thread to spare: make them here.
    clips_ = SynthesizeAllClips(kSampleRate);
    // The failed launch left made_ invalid, so TakeClips returns at once from then on and the
    // backend is not loaded twice.
    backend_->LoadClips(clips_);
  }
}

void AudioSystem::TakeClips() {
  if (!made_.valid()) return;
  clips_ = made_.get();
  backend_->LoadClips(clips_);
}

const std::vector<AudioClip>& AudioSystem::clips() {
  TakeClips();
  return clips_;
}

int AudioSystem::ClipIndex(std::string_view name) const {
  for (size_t i = 0; i < kClipNames.size(); ++i)
    if (kClipNames[i] == name) return static_cast<int>(i);
  return -1;
}

const AudioClip* AudioSystem::FindClip(std::string_view name) {
  TakeClips();
  int i = ClipIndex(name);
  return i < 0 ? nullptr : &clips_[static_cast<size_t>(i)];
}

Voice AudioSystem::Start(std::string_view clip, std::string_view player, float volume, bool loop) {
  int index = ClipIndex(clip);
  if (index < 0) {
    if (reportedMissing_.insert(std::string(clip)).second)
      log_.Write("audio: " + std::string(player) + " asks for clip \"" + std::string(clip) +
                 "\", which does not exist");
    return {};
  }
  return backend_->Start({index, player, volume, loop});
}

void AudioSystem::Draw(Engine& engine) {
  // A zero wait only polls, so a frame is not held up by unfinished synthesis.
  if (made_.valid() && made_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) TakeClips();
  backend_->Advance(engine.time().unscaledDeltaTime);
}

}  // namespace ql
