// How loud a voice sounds at a player's volume. Volume is a slider position, 0..1: the mixer
// plays it at tanh(k v) / tanh(k) of the clip's level, which is proportional near 0 (a fade),
// reaches full level at 1 without going past it, and puts a quarter of the travel 5 dB under
// full level rather than 12 dB under as a straight line would.
#pragma once

namespace ql {

// Clamped to 0..1 first; NaN counts as 0.
float VolumeGain(float volume);

}  // namespace ql
