#include <iterator>
#include <vector>

#include "platform/audio/clip_synthesis.h"
#include "platform/audio/synth.h"

namespace ql {

namespace {

constexpr double kStep = 0.2;  // one arpeggio note
constexpr size_t kStepsPerChord = 6;
constexpr double kCrossfade = 0.4;  // pads of neighbouring chords overlap this long

struct Chord {
  int notes[4];  // root, third, fifth, octave (MIDI)
};
// I - vi - IV - V in C.
constexpr Chord kChords[] = {{{60, 64, 67, 72}}, {{57, 60, 64, 69}}, {{53, 57, 60, 65}}, {{55, 59, 62, 67}}};
constexpr int kPattern[kStepsPerChord] = {0, 1, 2, 3, 2, 1};
// Each note's level: a chord's first note leads and its top note lifts a little, so the track
// has peaks over a quieter body instead of a flat level.
constexpr float kAccent[kStepsPerChord] = {0.45f, 0.27f, 0.27f, 0.34f, 0.27f, 0.27f};

// The arpeggio's overtones: a plucked string's, the higher ones fading sooner. They carry the
// track's brightness; without them nothing sounds above 2 kHz.
struct Overtone {
  double ratio;
  float gain;
  double decay;
};
constexpr Overtone kArpOvertones[] = {{2, 0.45f, 0.12}, {3, 0.25f, 0.08}, {4, 0.14f, 0.05}, {5, 0.08f, 0.035}};

using Envelope = float (*)(double t, double length);

// Everything is written around a circle: a tail that runs past the end sounds at the start, so
// the loop point is no different from any other moment of the track.
// `detune` is the spread of the two sines that make the note (0: one sine); `startPhase` where
// in its turn a sine starts.
void AddTone(std::vector<float>& loop, int rate, size_t first, double seconds, double hz, double detune, float gain,
             Envelope envelope, double startPhase = 0) {
  synth::Oscillator a(startPhase), b(startPhase);
  size_t n = loop.size();
  size_t index = first % n;
  const double stepA = hz * (1 + detune) / rate, stepB = hz * (1 - detune) / rate;
  size_t count = static_cast<size_t>(seconds * rate);
  // Envelopes change slowly; evaluating them every few samples keeps start-up fast.
  constexpr size_t kEnvelopeStride = 32;
  float envNow = envelope(0, seconds) * gain, envNext = envNow;
  for (size_t k = 0; k < count; ++k) {
    size_t phase = k % kEnvelopeStride;
    if (phase == 0) {
      envNow = envNext;
      envNext = envelope(static_cast<double>(k + kEnvelopeStride) / rate, seconds) * gain;
    }
    float env = envNow + (envNext - envNow) * (static_cast<float>(phase) / kEnvelopeStride);
    // Two slightly detuned sines give a soft chorus rather than a pure beep.
    float v = detune != 0 ? 0.5f * (a.Step(stepA) + b.Step(stepB)) : a.Step(stepA);
    loop[index] += env * v;
    if (++index == n) index = 0;
  }
}

// The short release at the end keeps a cut tail from clicking.
float ArpEnvelope(double t, double length) {
  return synth::Pluck(t, 0.004, 0.18) * synth::SmoothStep01((length - t) / 0.1);
}

template <int Index>
float OvertoneEnvelope(double t, double length) {
  return synth::Pluck(t, 0.003, kArpOvertones[Index].decay) * synth::SmoothStep01((length - t) / 0.05);
}
constexpr Envelope kOvertoneEnvelopes[] = {OvertoneEnvelope<0>, OvertoneEnvelope<1>, OvertoneEnvelope<2>,
                                           OvertoneEnvelope<3>};
static_assert(std::size(kOvertoneEnvelopes) == std::size(kArpOvertones));

float PadEnvelope(double t, double length) {
  return synth::SmoothStep01(t / kCrossfade) * synth::SmoothStep01((length - t) / kCrossfade);
}

// Whole samples per step, so the loop is exactly as long as its notes.
size_t StepFrames(int rate) { return static_cast<size_t>(kStep * rate + 0.5); }

// Every partial starts at its crest, so they line up on the attack: a crisp pluck.
void AddArpNote(std::vector<float>& loop, int rate, size_t first, double hz, float gain) {
  AddTone(loop, rate, first, 1.0, hz, 0.0015, gain, ArpEnvelope, 0.25);
  for (size_t k = 0; k < std::size(kArpOvertones); ++k) {
    const Overtone& o = kArpOvertones[k];
    // An overtone is gone long before the note: only its audible part is worked out.
    AddTone(loop, rate, first, 6 * o.decay, hz * o.ratio, 0, gain * o.gain, kOvertoneEnvelopes[k], 0.25);
  }
}

}  // namespace

size_t MusicFrames(int rate) { return StepFrames(rate) * kStepsPerChord * std::size(kChords); }

AudioClip SynthesizeMusic(int rate) {
  const size_t chordCount = std::size(kChords);
  const size_t step = StepFrames(rate);
  const size_t chordLength = step * kStepsPerChord;
  std::vector<float> loop(MusicFrames(rate), 0.0f);
  const size_t halfFade = static_cast<size_t>(kCrossfade / 2 * rate);
  for (size_t c = 0; c < chordCount; ++c) {
    const Chord& chord = kChords[c];
    size_t chordStart = c * chordLength;
    for (size_t s = 0; s < kStepsPerChord; ++s)
      AddArpNote(loop, rate, chordStart + s * step, synth::MidiToHz(chord.notes[kPattern[s]] + 12), kAccent[s]);
    // The pad starts half a crossfade early (wrapping for the first chord) so chords blend.
    size_t padStart = (chordStart + loop.size() - halfFade) % loop.size();
    double padSeconds = static_cast<double>(chordLength + 2 * halfFade) / rate;
    for (int v = 0; v < 3; ++v)
      AddTone(loop, rate, padStart, padSeconds, synth::MidiToHz(chord.notes[v]), 0.0015, 0.1f, PadEnvelope);
    AddTone(loop, rate, padStart, padSeconds, synth::MidiToHz(chord.notes[0] - 12), 0.0015, 0.2f, PadEnvelope);
  }
  return synth::FinishLoop("music", std::move(loop), rate, 0.944f);
}

}  // namespace ql
