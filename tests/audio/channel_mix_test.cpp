// The mixer's inner loop, on small hand-made clips: what each channel adds, and how it moves on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/channel_mix.h"

namespace ql {
namespace {

// A stereo clip of `frames` frames, every sample `value`.
std::vector<int16_t> Flat(size_t frames, int16_t value) { return std::vector<int16_t>(frames * 2, value); }

// The channel points into `pcm` without owning it, so the samples must outlive the channel. Left
// and right samples alternate, so six values make three frames.
MixChannel Playing(const std::vector<int16_t>& pcm, float volume = 1) {
  MixChannel c;
  c.pcm = pcm.data();
  c.frames = pcm.size() / 2;
  c.playing = true;
  c.volume = volume;
  return c;
}

// The left samples of `frames` mixed frames.
std::vector<int16_t> Left(MixChannel* channels, int count, int frames, MixLimiter* limiter = nullptr) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 1234);
  MixChannels(channels, count, out.data(), frames, limiter);
  std::vector<int16_t> left;
  for (int f = 0; f < frames; ++f) left.push_back(out[static_cast<size_t>(2 * f)]);
  return left;
}

TEST(ChannelMix, ChannelsAddAtTheirVolumeAndClipAtSixteenBits) {
  auto loud = Flat(4, 30000), soft = Flat(4, 1000), low = Flat(4, -30000);
  struct Case {
    const char* what;
    std::vector<MixChannel> channels;
    int16_t expected;
  };
  // Volume scales each channel before the sum, so 1000 plus 1000 at a quarter gives 1250. Two
  // channels at 30000 add up to 60000, beyond 16 bits, and must stop at 32767 instead of wrapping
  // round; likewise -60000 stops at -32768.
  std::vector<Case> cases = {
      {"nothing playing is silence", {}, 0},
      {"one channel at full volume", {Playing(soft)}, 1000},
      {"volume scales", {Playing(soft, 0.5f)}, 500},
      {"channels add", {Playing(soft), Playing(soft, 0.25f)}, 1250},
      {"over the top clips", {Playing(loud), Playing(loud)}, 32767},
      {"under the bottom clips", {Playing(low), Playing(low)}, -32768},
  };
  MixChannel paused = Playing(soft);
  paused.paused = true;
  cases.push_back({"a paused channel adds nothing", {paused, Playing(soft)}, 1000});
  for (auto& c : cases) {
    auto left = Left(c.channels.data(), static_cast<int>(c.channels.size()), 2);
    EXPECT_EQ(left, (std::vector<int16_t>{c.expected, c.expected})) << c.what;
  }
  EXPECT_TRUE(paused.playing) << "a paused channel stays taken";
}

TEST(ChannelMix, AOneShotEndsALoopWrapsAndFadesRampAndEnd) {
  const std::vector<int16_t> ramp = {100, 100, 200, 200, 300, 300};  // three frames
  MixChannel once = Playing(ramp);
  // Five frames are asked of a three-frame clip: the rest of the buffer is silence and the channel
  // is given up.
  EXPECT_EQ(Left(&once, 1, 5), (std::vector<int16_t>{100, 200, 300, 0, 0}));
  EXPECT_FALSE(once.playing);

  MixChannel loop = Playing(ramp);
  loop.loop = true;
  EXPECT_EQ(Left(&loop, 1, 5), (std::vector<int16_t>{100, 200, 300, 100, 200}));
  EXPECT_TRUE(loop.playing);
  // Five frames less one full pass of three leave the position at 2.
  EXPECT_EQ(loop.at, 2u) << "the next buffer goes on where this one stopped";

  auto flat = Flat(10, 1000);
  MixChannel in = Playing(flat);
  // The fade moves before each frame is mixed, so starting at 0 with steps of 0.25 gives 250 first
  // and reaches full volume at the fourth frame.
  in.fade = 0;
  in.fadeStep = 0.25f;
  EXPECT_EQ(Left(&in, 1, 6), (std::vector<int16_t>{250, 500, 750, 1000, 1000, 1000}));
  EXPECT_EQ(in.fadeStep, 0) << "a finished fade in leaves the volume alone";

  MixChannel out = Playing(flat);
  // The fade drops from 1 to 0.5 and then to 0, so one frame is heard at half volume and the rest
  // are silent.
  out.fadeStep = -0.5f;
  EXPECT_EQ(Left(&out, 1, 4), (std::vector<int16_t>{500, 0, 0, 0}));
  EXPECT_FALSE(out.playing) << "a fade out that reaches nothing frees the channel";
}

TEST(ChannelMix, ALimiterTurnsASumDownToFitAndThenGivesTheGainBack) {
  MixLimiter limiter;
  auto soft = Flat(4, 1000);
  std::vector<MixChannel> quiet = {Playing(soft), Playing(soft, 0.25f)};
  EXPECT_EQ(Left(quiet.data(), 2, 2, &limiter), (std::vector<int16_t>{1250, 1250})) << "a sum that fits is left alone";
  EXPECT_EQ(limiter.gain, 1);

  // Two loud sounds at once: 40000, 60000, 50000. Each frame over the ceiling is turned down to
  // meet it, and the frame after the loudest stays turned down with it instead of being cut.
  const std::vector<int16_t> wave = {20000, 20000, 30000, 30000, 25000, 25000};
  std::vector<MixChannel> loud = {Playing(wave), Playing(wave)};
  const int16_t ceiling = static_cast<int16_t>(MixLimiter::kCeiling);
  const float afterLoudest = MixLimiter::kCeiling / 60000 + MixLimiter::kRelease;
  EXPECT_EQ(Left(loud.data(), 2, 3, &limiter),
            (std::vector<int16_t>{ceiling, ceiling, static_cast<int16_t>(std::lround(50000 * afterLoudest))}));

  // The gain comes back a little every frame, to full.
  auto steady = Flat(30000, 1000);
  MixChannel after = Playing(steady);
  auto back = Left(&after, 1, 30000, &limiter);
  EXPECT_LT(back.front(), 1000);
  EXPECT_TRUE(std::is_sorted(back.begin(), back.end()));
  EXPECT_EQ(back.back(), 1000);
  EXPECT_EQ(limiter.gain, 1);
}

}  // namespace
}  // namespace ql
