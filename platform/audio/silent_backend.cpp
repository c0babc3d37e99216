/*
 * Keeps the books of a mixer without making sound. Start copies a clip's length into a slot,
 * Advance counts it down, and the slot is free again when the time runs out or Stop is called. A
 * Voice is a slot number and a serial, and Mutable is the one place that checks the pair for the
 * other calls.
 */
#include "platform/audio/silent_backend.h"

namespace ql {

void SilentBackend::LoadClips(const std::vector<AudioClip>& clips) {
  clipSeconds_.clear();
  for (const auto& c : clips) clipSeconds_.push_back(c.seconds());
}

Voice SilentBackend::Start(const VoiceRequest& request) {
  if (request.clip < 0 || static_cast<size_t>(request.clip) >= clipSeconds_.size()) return {};
  // Counted only after the clip index has passed, so a refused start adds nothing.
  ++plays_[std::string(request.player)];
  ++totalPlays_;
  size_t index = 0;
  while (index < slots_.size() && slots_[index].used) ++index;
  if (index == slots_.size()) slots_.emplace_back();
  Slot& slot = slots_[index];
  slot.used = true;
  // A reused slot gets a new serial, so a Voice from its earlier use no longer matches.
  ++slot.serial;
  slot.state = VoiceState{request.clip,   std::string(request.player),
                          request.volume, request.loop,
                          false,          clipSeconds_[static_cast<size_t>(request.clip)]};
  return {static_cast<int32_t>(index), slot.serial};
}

SilentBackend::VoiceState* SilentBackend::Mutable(Voice voice) {
  if (!voice.valid() || static_cast<size_t>(voice.slot) >= slots_.size()) return nullptr;
  Slot& slot = slots_[static_cast<size_t>(voice.slot)];
  return slot.used && slot.serial == voice.serial ? &slot.state : nullptr;
}

// The pointer leads into slots_, so a later Start that grows the vector makes it invalid.
const SilentBackend::VoiceState* SilentBackend::Find(Voice voice) const {
  return const_cast<SilentBackend*>(this)->Mutable(voice);
}

void SilentBackend::Stop(Voice voice) {
  if (Mutable(voice)) slots_[static_cast<size_t>(voice.slot)].used = false;
}

bool SilentBackend::IsPlaying(Voice voice) const { return Find(voice) != nullptr; }

void SilentBackend::SetVolume(Voice voice, float volume) {
  if (VoiceState* v = Mutable(voice)) v->volume = volume;
}

void SilentBackend::SetPaused(Voice voice, bool paused) {
  if (VoiceState* v = Mutable(voice)) v->paused = paused;
}

void SilentBackend::Advance(double seconds) {
  for (Slot& slot : slots_) {
    // Loops and paused voices lose no time. Others do: a 1 s clip advanced by 0.25 s ends on the
    // fourth call.
    if (!slot.used || slot.state.loop || slot.state.paused) continue;
    slot.state.remaining -= seconds;
    if (slot.state.remaining <= 0) slot.used = false;
  }
}

int SilentBackend::plays(std::string_view player) const {
  auto it = plays_.find(player);
  return it == plays_.end() ? 0 : it->second;
}

std::vector<SilentBackend::VoiceState> SilentBackend::playingVoices() const {
  std::vector<VoiceState> out;
  for (const Slot& slot : slots_)
    if (slot.used) out.push_back(slot.state);
  return out;
}

}  // namespace ql
