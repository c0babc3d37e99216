#include "platform/audio/audio_system.h"

#include "platform/audio/clip_synthesis.h"
#include "platform/core/engine.h"

namespace ql {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend, Log& log)
    : clips_(SynthesizeAllClips(kSampleRate)), backend_(std::move(backend)), log_(log) {
  backend_->LoadClips(clips_);
}

int AudioSystem::ClipIndex(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

const AudioClip* AudioSystem::FindClip(std::string_view name) const {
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

void AudioSystem::Draw(Engine& engine) { backend_->Advance(engine.time().unscaledDeltaTime); }

}  // namespace ql
