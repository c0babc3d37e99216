// A sound held in memory as 16-bit PCM, interleaved when it has more than one channel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ql {

struct AudioClip {
  std::string name;
  int sampleRate = 48000;
  int channels = 1;
  bool loops = false;  // made so that its end runs straight into its start
  std::vector<int16_t> samples;

  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
};

}  // namespace ql
