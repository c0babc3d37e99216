// The sound as the settings leave it at a first start: the music at the panel's first volume,
// the effects at full volume, measured from the synthesized samples.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "shell/sound_vibrate.h"
#include "tests/audio/levels.h"

namespace quillop {
namespace {

TEST(SoundLevels, AtTheFirstVolumeTheMusicIsFullAndTheEffectsStandOverIt) {
  const int rate = ql::AudioSystem::kSampleRate;
  std::vector<ql::AudioClip> clips = ql::SynthesizeAllClips(rate);
  const ql::AudioClip& musicClip = clips.back();
  ASSERT_EQ(musicClip.name, "music");
  auto music = ql::levels::Scaled(musicClip, ql::VolumeGain(SoundVibrate::kFirstVolume));
  const double musicRms = ql::levels::RmsDb(music);
  EXPECT_GE(ql::levels::PeakDb(music), -6);
  EXPECT_LE(ql::levels::PeakDb(music), -1);
  EXPECT_NEAR(musicRms, -20, 1);
  for (size_t i = 0; i + 1 < clips.size(); ++i) {
    SCOPED_TRACE(clips[i].name);
    auto effect = ql::levels::Scaled(clips[i]);
    EXPECT_GE(ql::levels::LoudestDb(effect, rate, 0.1), musicRms + 6);
    EXPECT_GT(ql::levels::PeakDb(effect), ql::levels::PeakDb(music));
  }
}

}  // namespace
}  // namespace quillop
