// The mixer backend, through SDL's dummy driver (which plays into nothing) and through a
// driver that does not exist, to show the fall back to silence.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/core/core.h"

namespace ql {
namespace {

// Each test picks a driver with UseDriver and only then builds a backend, because SDL looks at the
// variable when its audio starts. TearDown also runs after a skip or a failed ASSERT, so the
// choice does not reach the next test. The log belongs to the fixture and therefore outlives the
// backends made in the test bodies.
class MixerBackendTest : public ::testing::Test {
 protected:
  // The last argument, 1, replaces a value already set in the environment of the test run.
  void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
  Log log;
};

TEST_F(MixerBackendTest, WithoutADeviceItSaysSoOnceAndGoesSilent) {
  UseDriver("no-such-driver");
  MixerBackend backend(log);
  EXPECT_FALSE(backend.deviceOpen());
  ASSERT_EQ(log.lines().size(), 1u);
  // rfind with position 0 can only match at the start, so a result of 0 means the line begins with
  // this text.
  EXPECT_EQ(log.lines()[0].rfind("audio: no audio device", 0), 0u);

  backend.LoadClips(SynthesizeAllClips(48000));
  Voice v = backend.Start({0, "Coin", 1, false});
  EXPECT_FALSE(v.valid());
  // The invalid handle goes through every voice call; the line count at the end shows that none of
  // them logs again.
  backend.SetVolume(v, 0.5f);
  backend.SetPaused(v, true);
  backend.Stop(v);
  EXPECT_FALSE(backend.IsPlaying(v));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(MixerBackendTest, PlaysStopsAndRetiresVoicesOnARealDevice) {
  UseDriver("dummy");
  MixerBackend backend(log);
  if (!backend.deviceOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  backend.LoadClips(SynthesizeAllClips(48000));

  Voice music = backend.Start({6, "Music", 1, true});
  ASSERT_TRUE(music.valid());
  EXPECT_TRUE(backend.IsPlaying(music));
  backend.SetVolume(music, 0.2f);
  backend.SetPaused(music, true);
  EXPECT_TRUE(backend.IsPlaying(music));
  backend.SetPaused(music, false);
  backend.Stop(music);
  EXPECT_FALSE(backend.IsPlaying(music));

  // Filling every channel (the stopped one may still be fading out): then starts get nothing,
  // and the stale handle stays stale even if its channel was reused.
  int started = 0;
  while (started <= MixerBackend::kChannels && backend.Start({6, "Music", 0, true}).valid()) ++started;
  // The loop may count one start past kChannels, so a mixer without a limit would end the loop and
  // fail the upper bound instead of running on.
  EXPECT_GE(started, MixerBackend::kChannels - 1);
  EXPECT_LE(started, MixerBackend::kChannels);
  EXPECT_FALSE(backend.Start({0, "Coin", 1, false}).valid());
  EXPECT_FALSE(backend.IsPlaying(music));
  EXPECT_FALSE(backend.Start({99, "Nothing", 1, false}).valid());
}

TEST_F(MixerBackendTest, VoicesStartedBeforeTheClipsComeStartWhenTheyDo) {
  UseDriver("dummy");
  MixerBackend backend(log);
  if (!backend.deviceOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  backend.AnnounceClips(ClipLengths(48000));
  // The announced lengths alone decide which indices are accepted: 7 is refused while 6, 0 and 1
  // get valid handles.
  EXPECT_FALSE(backend.Start({7, "Nothing", 1, false}).valid());
  Voice music = backend.Start({6, "Music", 1, true});
  Voice coin = backend.Start({0, "Coin", 1, false});
  Voice stopped = backend.Start({1, "Score", 1, false});
  ASSERT_TRUE(music.valid() && coin.valid() && stopped.valid());
  EXPECT_NE(music.slot, coin.slot);  // a held voice keeps its channel
  EXPECT_TRUE(backend.IsPlaying(music));
  // Pause, volume and stop reach voices that have no samples yet; LoadClips must start the music
  // paused and leave the stopped voice out.
  backend.SetPaused(music, true);
  backend.SetVolume(music, 0.25f);
  backend.Stop(stopped);
  EXPECT_FALSE(backend.IsPlaying(stopped));

  backend.LoadClips(SynthesizeAllClips(48000));
  EXPECT_TRUE(backend.IsPlaying(music));
  EXPECT_TRUE(backend.IsPaused(music));
  EXPECT_TRUE(backend.IsPlaying(coin));
  EXPECT_FALSE(backend.IsPaused(coin));
  EXPECT_FALSE(backend.IsPlaying(stopped));
}

TEST_F(MixerBackendTest, APlayerDrivesTheMixerThroughTheAudioSystem) {
  UseDriver("dummy");
  Engine engine;
  auto backend = std::make_unique<MixerBackend>(engine.log());
  if (!backend->deviceOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  // The system takes over the backend here, so deviceOpen has to be asked before the move.
  engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend), engine.log()));
  auto& music = engine.CreateObject("Music").Add<AudioPlayer>();
  music.clip = "music";
  music.loop = true;
  music.Play();
  music.SetMute(true);
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(music.isPlaying());
  // The object goes at the end of the next frame, so one more RunFrame is needed to take a player
  // away while its voice is held.
  engine.Destroy(music.object());
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
}  // namespace ql
