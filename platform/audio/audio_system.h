// The sound service the host creates with a backend. It owns the synthesized clips and starts
// voices for players; players find it with engine.System<AudioSystem>(). As an engine system it
// also gives the backend the frame's real time (step 7), so the silent backend ends sounds on time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/core/system.h"

namespace ql {

class AudioSystem : public EngineSystem {
 public:
  static constexpr int kSampleRate = 48000;

  // Synthesizes every clip and hands them to the backend.
  AudioSystem(std::unique_ptr<AudioBackend> backend, Log& log);

  const std::vector<AudioClip>& clips() const { return clips_; }
  const AudioClip* FindClip(std::string_view name) const;
  AudioBackend& backend() const { return *backend_; }

  // An invalid voice (and one log line per unknown name) when there is no such clip.
  Voice Start(std::string_view clip, std::string_view player, float volume, bool loop);

  void Draw(Engine& engine) override;

 private:
  int ClipIndex(std::string_view name) const;

  std::vector<AudioClip> clips_;  // declared before the backend, which may point into them
  std::unique_ptr<AudioBackend> backend_;
  Log& log_;
  std::unordered_set<std::string> reportedMissing_;
};

}  // namespace ql
