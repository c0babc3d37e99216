// The synthesized clips: present, audible, click-free at their edges, distinct and repeatable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/audio/audio.h"
#include "platform/core/core.h"

namespace ql {
namespace {

int Peak(const AudioClip& c) {
  int peak = 0;
  for (int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

int LargestStep(const AudioClip& c) {
  int step = 0;
  for (size_t i = 1; i < c.samples.size(); ++i) step = std::max(step, std::abs(c.samples[i] - c.samples[i - 1]));
  return step;
}

class ClipSynthesisTest : public ::testing::TestWithParam<int> {};

TEST_P(ClipSynthesisTest, EveryClipIsAudibleAndCleanAtItsEdges) {
  const int rate = GetParam();
  std::vector<AudioClip> clips = SynthesizeAllClips(rate);
  // Voices are timed by the lengths known beforehand, so they must be the made clips' own.
  std::vector<double> lengths = ClipLengths(rate);
  ASSERT_EQ(clips.size(), kClipNames.size());
  ASSERT_EQ(lengths.size(), kClipNames.size());
  for (size_t i = 0; i < clips.size(); ++i) {
    const AudioClip& c = clips[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.name, kClipNames[i]);
    EXPECT_EQ(c.seconds(), lengths[i]);
    EXPECT_EQ(c.sampleRate, rate);
    EXPECT_EQ(c.channels, 1);
    ASSERT_FALSE(c.samples.empty());
    // Loud enough to hear, with headroom so that a few at once do not clip.
    EXPECT_GT(Peak(c), 6000);
    EXPECT_LT(Peak(c), 32000);
    if (c.loops) {
      EXPECT_EQ(c.name, "music");
      EXPECT_GE(c.seconds(), 2.0);
      EXPECT_LE(c.seconds(), 10.0);
      // Wrapping from the last sample to the first must be no bigger a step than any inside.
      int join = std::abs(c.samples.front() - c.samples.back());
      EXPECT_LE(join, LargestStep(c));
    } else {
      EXPECT_GE(c.seconds(), 0.02);
      EXPECT_LE(c.seconds(), 1.5);
      EXPECT_LE(std::abs(c.samples.front()), 100);
      EXPECT_LE(std::abs(c.samples.back()), 100);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, ClipSynthesisTest, ::testing::Values(44100, 48000));

TEST(ClipSynthesis, ClipsAreDistinct) {
  std::vector<AudioClip> clips = SynthesizeAllClips(48000);
  for (size_t a = 0; a < clips.size(); ++a)
    for (size_t b = a + 1; b < clips.size(); ++b)
      EXPECT_NE(clips[a].samples, clips[b].samples) << clips[a].name << " vs " << clips[b].name;
}

TEST(ClipSynthesis, SynthesisRepeatsAndLeavesTheEngineRandomSourceAlone) {
  Engine withAudio, without;
  withAudio.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentBackend>(), withAudio.log()));
  EXPECT_EQ(withAudio.random().NextU64(), without.random().NextU64());

  std::vector<AudioClip> first = SynthesizeAllClips(48000), second = SynthesizeAllClips(48000);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].samples, second[i].samples) << first[i].name;
}

}  // namespace
}  // namespace ql
