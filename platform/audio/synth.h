// Building blocks for the clips made in code. Plain arithmetic and a fixed-seed noise source, so a
// clip comes out the same on every run and never touches the engine's random source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ql::synth {

inline constexpr int kSineTableSize = 4096;
// One turn of sine plus a guard entry, built on first use.
const float* SineTable();

// Sine of a phase already in [0, 1), from the table: the clips need millions of these, so it is inline.
inline float UnitSine(const float* table, double unit) {
  double pos = unit * kSineTableSize;
  int i = static_cast<int>(pos);
  if (i >= kSineTableSize) i = kSineTableSize - 1;
  float frac = static_cast<float>(pos - i);
  return table[i] + (table[i + 1] - table[i]) * frac;
}

// Sine of any phase given in cycles (1.0 is one turn).
float Sine(double cycles);

double MidiToHz(int note);

// A phase accumulator, so sweeps stay continuous when the frequency changes every sample.
class Oscillator {
 public:
  Oscillator() = default;
  // Starts at `phase` cycles into the turn (0.25: at its crest, as a cosine).
  explicit Oscillator(double phase) : phase_(phase) {}
  float Next(double hz, int sampleRate) { return Step(hz / sampleRate); }
  // For a steady pitch: the phase advance per sample, worked out once by the caller.
  float Step(double cycles) {
    float v = UnitSine(table_, phase_);
    phase_ += cycles;
    if (phase_ >= 1) phase_ -= static_cast<int>(phase_);
    return v;
  }

 private:
  const float* table_ = SineTable();
  double phase_ = 0;
};

// xorshift32 white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float Next();

 private:
  uint32_t state_;
};

// Chamberlin state-variable filter; stable while the cutoff stays below about a sixth of the rate.
class Filter {
 public:
  struct Out {
    float low, band, high;
  };
  Out Next(float in, double cutoffHz, float damping, int sampleRate);

 private:
  float low_ = 0, band_ = 0;
};

// Rises smoothly over `attack` seconds, then decays with time constant `decay`.
float Pluck(double t, double attack, double decay);

// A smooth 0..1 ramp (half a raised cosine).
float SmoothStep01(double x);

// Rounds off the signal's peaks (tanh of the signal scaled to a peak of `drive`): the sound gets
// denser, so louder for the same peak, and gains overtones.
void Saturate(std::vector<float>& signal, float drive);

// Scales to the given peak, forces the first and last `edgeSeconds` to fade, and rounds to 16 bits.
AudioClip Finish(std::string name, std::vector<float> signal, int sampleRate, float peak, double edgeSeconds);

// Scales to the given peak and rounds, leaving the edges alone: for loops, whose ends must join.
AudioClip FinishLoop(std::string name, std::vector<float> signal, int sampleRate, float peak);

}  // namespace ql::synth
