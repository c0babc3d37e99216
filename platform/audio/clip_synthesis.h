// The app's sounds, made in code at start-up (off the main thread): six effects and one looping
// music track.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ql {

// The names a player's `clip` field may hold.
inline constexpr std::array<std::string_view, 7> kClipNames = {"coin", "score", "tap", "Out", "tak", "swoosh", "music"};

AudioClip SynthesizeCoin(int sampleRate);    // a bright two-note chime
AudioClip SynthesizeScore(int sampleRate);   // a rising four-note chime
AudioClip SynthesizeTap(int sampleRate);     // a short click
AudioClip SynthesizeOut(int sampleRate);     // a falling game-over tone
AudioClip SynthesizeTak(int sampleRate);     // an impact thud
AudioClip SynthesizeSwoosh(int sampleRate);  // a filtered noise sweep
AudioClip SynthesizeMusic(int sampleRate);   // a gentle chord loop

// Every clip above, in the order of kClipNames.
std::vector<AudioClip> SynthesizeAllClips(int sampleRate);

// Each clip's length in seconds, in the order of kClipNames, exactly as the made clips report it
// but known without making them (voices are timed while the clips are still being made).
std::vector<double> ClipLengths(int sampleRate);
size_t MusicFrames(int sampleRate);

}  // namespace ql
