// The sound service the host creates with a backend. It owns the synthesized clips and starts
// voices for players; players find it with engine.System<AudioSystem>(). As an engine system it
// also gives the backend the frame's real time (step 7), so the silent backend ends sounds on time.
// The clips are made on a worker thread so that start-up does not wait for them: voices can start
// at once (their lengths are known beforehand) and the backend gets the samples in the first
// frame after they are ready.
#pragma once

#include <future>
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

  // Announces every clip to the backend and starts making them.
  AudioSystem(std::unique_ptr<AudioBackend> backend, Log& log);

  // These wait for the clips (and hand them to the backend) if they are not made yet.
  const std::vector<AudioClip>& clips();
  const AudioClip* FindClip(std::string_view name);
  bool clipsLoaded() const { return !made_.valid(); }
  AudioBackend& backend() const { return *backend_; }

  // An invalid voice (and one log line per unknown name) when there is no such clip.
  Voice Start(std::string_view clip, std::string_view player, float volume, bool loop);

  void Draw(Engine& engine) override;

 private:
  int ClipIndex(std::string_view name) const;
  void TakeClips();

  std::vector<AudioClip> clips_;  // declared before the backend, which may point into them
  std::unique_ptr<AudioBackend> backend_;
  Log& log_;
  std::unordered_set<std::string> reportedMissing_;
  std::future<std::vector<AudioClip>> made_;  // valid until the clips are taken
};

}  // namespace ql
