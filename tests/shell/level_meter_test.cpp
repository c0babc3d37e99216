#include <gtest/gtest.h>

#include "shell/level_meter.h"

namespace quillop {
namespace {

struct StepCase {
  const char* what;
  float level;
  float dt;
  float grown;    // after one growth frame
  float decayed;  // after one decay frame
};

TEST(LevelMeter, OneFrameOnTheRunningValue) {
  const StepCase cases[] = {
      {"inside band 1", 0.5f, 0.6f, 0.5f + 0.6f / 60, 0.5f - 0.6f / 3600},
      // From a whole number the growth frame crosses into the next band and steps again.
      {"exactly 1", 1.0f, 0.6f, 1.0f + 0.6f / 60 + 0.6f / 360, 1.0f - 0.6f / 3600},
      {"exactly 5", 5.0f, 0.6f, 5.0f + 0.6f / 1440 + 0.6f / 1800, 5.0f - 0.6f / 2160},
      {"band 2 decays by 3240", 1.5f, 0.6f, 1.5f + 0.6f / 360, 1.5f - 0.6f / 3240},
      {"band 6 decays by 1440", 5.5f, 0.6f, 5.5f + 0.6f / 1800, 5.5f - 0.6f / 1440},
      {"at 9.5", 9.5f, 0.6f, 9.5f + 0.6f / 3600, 9.5f - 0.6f / 60},
      // The ends: 10 does not grow, 0 does not decay; a step across either ends on it.
      {"resting at 10", 10.0f, 0.6f, 10.0f, 10.0f - 0.6f / 60},
      {"resting at 0", 0.0f, 0.6f, 0.6f / 60, 0.0f},
      {"a big step stops at 10", 9.999f, 100.0f, 10.0f, 9.999f - 100.0f / 60},
      {"a big step stops at 0", 0.001f, 100.0f, 0.001f + 100.0f / 60 + 100.0f / 360, 0.0f},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(GrowLevel(c.level, c.dt), c.grown, 1e-5f);
    EXPECT_NEAR(DecayLevel(c.level, c.dt), c.decayed, 1e-5f);
  }
}

TEST(LevelMeter, BandTimesAddUp) {
  // Growth from 0 to 10 takes 277 minutes; decay from 10 to 0 takes 301. Run in 1/60-s frames;
  // the meter is a 32-bit float, whose rounding of such small steps costs about a minute.
  auto minutes = [](float (*step)(float, float), float from, float to) {
    float level = from;
    long frames = 0;
    while (level != to && frames < 60L * 60 * 60 * 10) {
      level = step(level, 1.0f / 60);
      ++frames;
    }
    return frames / 3600.0;
  };
  EXPECT_NEAR(minutes(&GrowLevel, 0, 10), 277, 1.5);
  EXPECT_NEAR(minutes(&DecayLevel, 10, 0), 301, 1.5);
}

TEST(LevelMeter, SixtySecondsOfNetworkFromZeroReachOne) {
  float level = 0;
  for (int i = 0; i < 3600; ++i) level = GrowLevel(level, 1.0f / 60);
  EXPECT_NEAR(level, 1.0f, 0.002f);
}

TEST(LevelMeter, DecayFromNinePointFivePassesNineAfterThirtySeconds) {
  float level = 9.5f;
  int frames = 0;
  while (level >= 9.0f) {
    level = DecayLevel(level, 1.0f / 60);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0, 30.0, 0.1);
  float before = level;
  EXPECT_NEAR(before - DecayLevel(before, 1.0f / 60), (1.0f / 60) / 360, 1e-6f);
}

}  // namespace
}  // namespace quillop
