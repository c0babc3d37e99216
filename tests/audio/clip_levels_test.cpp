// The clips' mastered levels, computed from their samples: a change that makes a clip clip,
// go quiet, or lose the music's brightness fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/audio.h"
#include "tests/audio/levels.h"

namespace ql {
namespace {

using levels::Db;

struct Mastered {
  const char* name;
  double peakLow, peakHigh;  // dBFS
  double loudestLow;         // the loudest 100 ms, dBFS RMS
};

TEST(ClipLevels, EveryClipPeaksInItsBandWithoutClipping) {
  const Mastered table[] = {
      {"coin", -3.5, -1.5, -12}, {"score", -3.5, -1.5, -12},  {"tap", -3.5, -1.5, -11},   {"Out", -3.5, -1.5, -7},
      {"tak", -3.5, -1.5, -10},  {"swoosh", -3.5, -1.5, -11}, {"music", -1.0, -0.2, -13},
  };
  for (int rate : {44100, 48000}) {
    std::vector<AudioClip> clips = SynthesizeAllClips(rate);
    ASSERT_EQ(clips.size(), std::size(table));
    for (size_t i = 0; i < clips.size(); ++i) {
      const AudioClip& c = clips[i];
      SCOPED_TRACE(c.name + " at " + std::to_string(rate));
      EXPECT_EQ(c.name, table[i].name);
      // Rounding to 16 bits clamps: a clip that went over full scale has samples stuck there.
      for (int16_t s : c.samples) ASSERT_LT(std::abs(static_cast<int>(s)), 32767);
      auto v = levels::Scaled(c);
      EXPECT_GE(levels::PeakDb(v), table[i].peakLow);
      EXPECT_LE(levels::PeakDb(v), table[i].peakHigh);
      EXPECT_GE(levels::LoudestDb(v, rate, 0.1), table[i].loudestLow);
    }
  }
}

TEST(ClipLevels, TheMusicIsDynamicAndBright) {
  const AudioClip music = SynthesizeMusic(48000);
  auto v = levels::Scaled(music);
  // Its peaks (the accented plucks) stand 14 to 17 dB over its RMS, so that a level with the
  // peaks under full scale still gives a full-sounding RMS.
  const double crest = levels::PeakDb(v) - levels::RmsDb(v);
  EXPECT_GE(crest, 14);
  EXPECT_LE(crest, 17);
  // Overtones above 2 kHz: without them the track sounds muffled (they used to be 37 dB down).
  EXPECT_GE(levels::ShareAboveDb(v, 48000, 2000), -22);
}

TEST(VolumeLaw, FullAtOneSilentAtZeroAndAQuarterFiveDecibelsDown) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float volume, gain;
  };
  const Case cases[] = {{0, 0}, {-1, 0}, {nan, 0}, {1, 1}, {2, 1}};
  for (const Case& c : cases) EXPECT_EQ(VolumeGain(c.volume), c.gain) << c.volume;
  EXPECT_NEAR(Db(VolumeGain(0.25f)), -5.0, 0.2);
  // Near 0 it is a plain fade: half the volume, half the level.
  EXPECT_NEAR(VolumeGain(0.01f) / VolumeGain(0.02f), 0.5, 0.01);
  float last = 0;
  for (int i = 1; i <= 100; ++i) {
    float g = VolumeGain(i / 100.0f);
    EXPECT_GT(g, last) << i;
    last = g;
  }
}

}  // namespace
}  // namespace ql
