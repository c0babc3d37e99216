// Levels of a clip's samples in dBFS, measured the way tools/measure_audio.py measures a
// recording: sample peak, RMS, the loudest stretch, and what lies above a corner frequency.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ql::levels {

inline double Db(double x) { return x > 0 ? 20 * std::log10(x) : -200; }

inline std::vector<double> Scaled(const AudioClip& c, double gain = 1) {
  std::vector<double> v;
  v.reserve(c.samples.size());
  for (int16_t s : c.samples) v.push_back(gain * s / 32768.0);
  return v;
}

inline double PeakDb(const std::vector<double>& v) {
  double peak = 0;
  for (double x : v) peak = std::max(peak, std::fabs(x));
  return Db(peak);
}

inline double RmsDb(const std::vector<double>& v, size_t first = 0, size_t count = SIZE_MAX) {
  count = std::min(count, v.size() - first);
  double sum = 0;
  for (size_t i = first; i < first + count; ++i) sum += v[i] * v[i];
  return count ? Db(std::sqrt(sum / count)) : -200;
}

// The RMS of the loudest `seconds` (the whole clip if it is shorter), in steps of a quarter window.
inline double LoudestDb(const std::vector<double>& v, int rate, double seconds) {
  size_t window = std::min(v.size(), static_cast<size_t>(seconds * rate));
  double loudest = -200;
  for (size_t at = 0; at + window <= v.size(); at += std::max<size_t>(1, window / 4))
    loudest = std::max(loudest, RmsDb(v, at, window));
  return loudest;
}

// A fourth-order Butterworth high-pass (two biquads).
inline std::vector<double> HighPass(std::vector<double> v, int rate, double cutoff) {
  for (double q : {0.5411961, 1.3065630}) {
    const double w = 2 * M_PI * cutoff / rate, alpha = std::sin(w) / (2 * q), cs = std::cos(w), a0 = 1 + alpha;
    const double b0 = (1 + cs) / 2 / a0, b1 = -(1 + cs) / a0, a1 = -2 * cs / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& x : v) {
      const double y = b0 * x + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = x;
      y2 = y1;
      y1 = y;
      x = y;
    }
  }
  return v;
}

// How far under the whole clip's RMS the part above `cutoff` lies, in dB (0: all of it).
inline double ShareAboveDb(const std::vector<double>& v, int rate, double cutoff) {
  return RmsDb(HighPass(v, rate, cutoff)) - RmsDb(v);
}

}  // namespace ql::levels
