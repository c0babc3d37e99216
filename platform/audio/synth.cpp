/*
 * Arithmetic for building clips as float signals: oscillator table, noise, filter and envelopes.
 * Finish and FinishLoop come last, scaling a signal by its measured peak and passing it to
 * Quantize for 16-bit mono.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ql::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586476925;

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

AudioClip Quantize(std::string name, const std::vector<float>& signal, int sampleRate, float gain) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.channels = 1;
  clip.samples.resize(signal.size());
  for (size_t i = 0; i < signal.size(); ++i) {
    float v = std::clamp(signal[i] * gain, -1.0f, 1.0f);
    clip.samples[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return clip;
}

}  // namespace

const float* SineTable() {
  static const auto table = [] {
    // The extra entry lets UnitSine read table[i + 1] even for the last step, i = 4095.
    std::array<float, kSineTableSize + 1> t{};
    for (int i = 0; i <= kSineTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineTableSize));
    return t;
  }();
  return table.data();
}

// Taking off the floor also brings negative phases into range: -0.25 becomes 0.75.
float Sine(double cycles) { return UnitSine(SineTable(), cycles - std::floor(cycles)); }

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

// The order matters: low uses the previous band, high the new low, and band the new high. A cutoff
// of 8000 Hz at 48000 Hz gives f = 1.
Filter::Out Filter::Next(float in, double cutoffHz, float damping, int sampleRate) {
  float f = static_cast<float>(2.0 * std::sin(kTwoPi * 0.5 * cutoffHz / sampleRate));
  low_ += f * band_;
  float high = in - low_ - damping * band_;
  band_ += f * high;
  return {low_, band_, high};
}

float Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return SmoothStep01(t / attack);
  // Starts from 1, where the attack ramp ends, so the two parts join without a step.
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

float SmoothStep01(double x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  return static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * 0.5 * x));
}

void Saturate(std::vector<float>& signal, float drive) {
  float p = Peak(signal);
  // A silent signal has no peak to divide by and is left as it is.
  if (p <= 0) return;
  const float scale = drive / p;
  for (float& v : signal) v = std::tanh(v * scale);
}

AudioClip Finish(std::string name, std::vector<float> signal, int sampleRate, float peak, double edgeSeconds) {
  // At most half the signal, so the two fades never overlap: 100 samples with a 480-sample edge
  // fade over 50 at each end.
  size_t edge = std::min(signal.size() / 2, static_cast<size_t>(edgeSeconds * sampleRate));
  for (size_t i = 0; i < edge; ++i) {
    float ramp = SmoothStep01(static_cast<double>(i) / static_cast<double>(edge));
    signal[i] *= ramp;
    signal[signal.size() - 1 - i] *= ramp;
  }
  float p = Peak(signal);
  return Quantize(std::move(name), signal, sampleRate, p > 0 ? peak / p : 0);
}

AudioClip FinishLoop(std::string name, std::vector<float> signal, int sampleRate, float peak) {
  float p = Peak(signal);
  AudioClip clip = Quantize(std::move(name), signal, sampleRate, p > 0 ? peak / p : 0);
  clip.loops = true;
  return clip;
}

}  // namespace ql::synth
