#include <cmath>
#include <vector>

#include "platform/audio/clip_synthesis.h"
#include "platform/audio/synth.h"

namespace ql {

namespace {

// Effects peak 2.5 dB under full scale: above the music, with room for the music under them.
constexpr float kEffectPeak = 0.75f;
constexpr double kEdge = 0.003;  // long enough that no effect starts or ends with a click

// Each effect's length; ClipLengths gives them before the clips are made.
constexpr double kCoinSeconds = 0.45, kScoreSeconds = 0.7, kTapSeconds = 0.04, kOutSeconds = 0.9, kTakSeconds = 0.22,
                 kSwooshSeconds = 0.45;

// Drops any part of a frame: 0.45 s at 11025 Hz is 4961.25, so 4961 frames.
size_t Frames(double seconds, int rate) { return static_cast<size_t>(seconds * rate); }

std::vector<float> Silence(double seconds, int rate) { return std::vector<float>(Frames(seconds, rate), 0.0f); }

// A bell-like note: a sine with a little of its second and third harmonics.
void AddChime(std::vector<float>& out, int rate, double start, double hz, double decay, float gain) {
  // Next is given no time, so each harmonic needs an oscillator of its own to carry its phase from
  // sample to sample.
  synth::Oscillator base, second, third;
  // Notes are added, not written over, and run to the buffer's end, so they overlap. At 48000 Hz
  // the coin's second note enters at frame 3360, over the tail of the first.
  size_t first = static_cast<size_t>(start * rate);
  for (size_t i = first; i < out.size(); ++i) {
    double t = static_cast<double>(i - first) / rate;
    float env = synth::Pluck(t, 0.004, decay) * gain;
    float v = base.Next(hz, rate) + 0.3f * second.Next(hz * 2, rate) + 0.12f * third.Next(hz * 3, rate);
    out[i] += env * v;
  }
}

}  // namespace

AudioClip SynthesizeCoin(int rate) {
  auto s = Silence(kCoinSeconds, rate);
  AddChime(s, rate, 0.0, synth::MidiToHz(83), 0.04, 0.8f);   // B5, cut short by the next note
  AddChime(s, rate, 0.07, synth::MidiToHz(88), 0.11, 1.0f);  // E6 rings
  return synth::Finish("coin", std::move(s), rate, kEffectPeak, kEdge);
}

AudioClip SynthesizeScore(int rate) {
  auto s = Silence(kScoreSeconds, rate);
  // The notes start 0.07 s apart, so the last enters at 0.21 s and has 0.49 s of the clip left for
  // its longer decay.
  const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i)
    AddChime(s, rate, 0.07 * i, synth::MidiToHz(notes[i]), i == 3 ? 0.16 : 0.08, i == 3 ? 1.0f : 0.7f);
  return synth::Finish("score", std::move(s), rate, kEffectPeak, kEdge);
}

AudioClip SynthesizeTap(int rate) {
  auto s = Silence(kTapSeconds, rate);
  synth::Oscillator tone;
  synth::Noise noise(0x7a9u);
  synth::Filter filter;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    float click = noise.Next() * synth::Pluck(t, 0.0005, 0.003);
    float body = tone.Next(1800, rate) * synth::Pluck(t, 0.0008, 0.018);
    s[i] = filter.Next(0.5f * click, 5000, 1.2f, rate).low + 0.8f * body;
  }
  // A sound this short is heard over the music only if it is dense.
  synth::Saturate(s, 2.0f);
  return synth::Finish("tap", std::move(s), rate, kEffectPeak, 0.001);
}

AudioClip SynthesizeOut(int rate) {
  const double length = kOutSeconds;
  auto s = Silence(length, rate);
  synth::Oscillator base, second, third, vibrato;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    // Two octaves down over the clip, with a slight wobble that makes it sound sad, not mechanical.
    double hz = 520.0 * std::pow(0.25, t / length) * (1.0 + 0.012 * vibrato.Next(5.5, rate));
    float env = synth::SmoothStep01(t / 0.012) * static_cast<float>(std::pow(1.0 - t / length, 1.5));
    s[i] = env * (base.Next(hz, rate) + 0.25f * second.Next(hz * 2, rate) + 0.1f * third.Next(hz * 3, rate));
  }
  synth::Saturate(s, 1.5f);
  return synth::Finish("Out", std::move(s), rate, kEffectPeak, kEdge);
}

AudioClip SynthesizeTak(int rate) {
  auto s = Silence(kTakSeconds, rate);
  synth::Oscillator tone;
  synth::Noise noise(0x3141u);
  synth::Filter filter;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double hz = 55.0 + 95.0 * std::exp(-t / 0.035);  // the pitch drop is what makes it a thud
    float body = tone.Next(hz, rate) * synth::Pluck(t, 0.001, 0.05);
    float knock = filter.Next(noise.Next(), 2400, 1.0f, rate).low * synth::Pluck(t, 0.0005, 0.012);
    s[i] = body + 0.7f * knock;
  }
  // Rounded off, the thud carries over the music at the same peak.
  synth::Saturate(s, 2.5f);
  return synth::Finish("tak", std::move(s), rate, kEffectPeak, kEdge);
}

AudioClip SynthesizeSwoosh(int rate) {
  const double length = kSwooshSeconds;
  auto s = Silence(length, rate);
  synth::Noise noise(0x5eedu);
  synth::Filter filter;
  for (size_t i = 0; i < s.size(); ++i) {
    double x = static_cast<double>(i) / static_cast<double>(s.size());
    double cutoff = 300.0 * std::pow(3500.0 / 300.0, x);
    float env = static_cast<float>(std::pow(std::sin(3.14159265358979 * x), 2.0));
    s[i] = env * filter.Next(noise.Next(), cutoff, 0.6f, rate).band;
  }
  synth::Saturate(s, 2.0f);
  return synth::Finish("swoosh", std::move(s), rate, kEffectPeak, kEdge);
}

std::vector<AudioClip> SynthesizeAllClips(int rate) {
  std::vector<AudioClip> clips;
  clips.reserve(kClipNames.size());
  // AudioSystem uses a name's position in kClipNames as the index into this list, so swapping two
  // lines here would play the wrong sound for both names.
  clips.push_back(SynthesizeCoin(rate));
  clips.push_back(SynthesizeScore(rate));
  clips.push_back(SynthesizeTap(rate));
  clips.push_back(SynthesizeOut(rate));
  clips.push_back(SynthesizeTak(rate));
  clips.push_back(SynthesizeSwoosh(rate));
  clips.push_back(SynthesizeMusic(rate));
  return clips;
}

std::vector<double> ClipLengths(int rate) {
  std::vector<double> seconds;
  // Divides whole frames by the rate instead of returning the constants: at 11025 Hz the coin is
  // 4961 / 11025 s, slightly under 0.45. The order must follow kClipNames here too.
  for (double s : {kCoinSeconds, kScoreSeconds, kTapSeconds, kOutSeconds, kTakSeconds, kSwooshSeconds})
    seconds.push_back(static_cast<double>(Frames(s, rate)) / rate);
  seconds.push_back(static_cast<double>(MusicFrames(rate)) / rate);
  return seconds;
}

}  // namespace ql
