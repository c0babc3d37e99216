// AudioPlayer over the silent backend: counting, volume and mute, lifetime and scene loads.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/core.h"
#include "platform/data/class_registry.h"

namespace ql {
namespace {

constexpr float kFrame = 1.0f / 60;

class AudioPlayerTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before the backend moves into the AudioSystem, which the engine then
  // owns. Both pointers are borrowed and good only while the engine lives.
  AudioPlayerTest() {
    auto backend = std::make_unique<SilentBackend>();
    silent = backend.get();
    audio = &engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend), engine.log()));
  }

  AudioPlayer& AddPlayer(const std::string& name, const std::string& clip, bool loop = false) {
    auto& p = engine.CreateObject(name).Add<AudioPlayer>();
    p.clip = clip;
    p.loop = loop;
    return p;
  }

  // What the backend was last told about the voice playing for this object, if any.
  std::optional<SilentBackend::VoiceState> VoiceOf(const std::string& name) const {
    // The match is by object name and the first one wins, so objects that play together need
    // different names. The result is a copy of the state: ask again after each change.
    for (const auto& v : silent->playingVoices())
      if (v.player == name) return v;
    return std::nullopt;
  }

  // Time is rounded up to whole frames: 0.04 s runs three frames, 0.05 s in all. Checks after it
  // need more than a frame of slack around a clip's end.
  void RunSeconds(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine.RunFrame(kFrame);
  }

  Engine engine;
  SilentBackend* silent = nullptr;
  AudioSystem* audio = nullptr;
};

TEST_F(AudioPlayerTest, EveryPlayCountsPerPlayerEvenWhenMuted) {
  auto& coin = AddPlayer("Coin", "coin");
  auto& tap = AddPlayer("Tap", "tap");
  coin.Play();
  coin.Play();
  // Muting between plays shows that the third one counts like the others, on the player and in the
  // backend.
  coin.SetMute(true);
  coin.Play();
  tap.Play();

  EXPECT_EQ(coin.playCount(), 3);
  EXPECT_EQ(silent->plays("Coin"), 3);
  EXPECT_EQ(tap.playCount(), 1);
  EXPECT_EQ(silent->plays("Tap"), 1);
  EXPECT_EQ(silent->plays("Nobody"), 0);
  // Muted only silences: the sound still runs.
  EXPECT_TRUE(coin.isPlaying());
  // The optional must hold a voice before it is dereferenced below. A muted player keeps its
  // voice, at volume 0, rather than losing it.
  ASSERT_TRUE(VoiceOf("Coin"));
  EXPECT_EQ(VoiceOf("Coin")->volume, 0.0f);
}

TEST_F(AudioPlayerTest, VolumeIsClampedOnThePlayerAndOnThePlayingVoice) {
  struct Case {
    float requested, expected;
  };
  // NaN compares false with every number, so a plain clamp could let it through. It comes after
  // 1.5, which leaves the volume at 1, so a NaN request that was merely ignored would fail too.
  const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 1}, {NAN, 0}};
  auto& music = AddPlayer("Music", "music", true);
  music.Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    music.SetVolume(c.requested);
    EXPECT_EQ(music.volume, c.expected);
    EXPECT_EQ(VoiceOf("Music")->volume, c.expected);
  }
}

TEST_F(AudioPlayerTest, MuteAndVolumeReachAPlayingLoopAtOnce) {
  auto& music = AddPlayer("Music", "music", true);
  music.SetVolume(0.8f);
  music.Play();
  EXPECT_EQ(VoiceOf("Music")->volume, 0.8f);

  music.SetMute(true);
  EXPECT_EQ(VoiceOf("Music")->volume, 0.0f);
  music.SetVolume(0.3f);  // remembered, still silent
  EXPECT_EQ(VoiceOf("Music")->volume, 0.0f);
  // Unmuting brings back the volume set while muted, 0.3, and not the 0.8 in force when the mute
  // began.
  music.SetMute(false);
  EXPECT_EQ(VoiceOf("Music")->volume, 0.3f);

  // Scenes and the script driver write the fields directly; that lands within the frame.
  music.mute = true;
  engine.RunFrame(kFrame);
  EXPECT_EQ(VoiceOf("Music")->volume, 0.0f);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioPlayerTest, OneShotsEndWithTheirClipLoopsGoOnAndPlayRestarts) {
  auto& coin = AddPlayer("Coin", "coin");
  auto& music = AddPlayer("Music", "music", true);
  // The length is read from the clip itself, so the fractions below hold for a coin sound of
  // another length.
  const double coinSeconds = audio->FindClip("coin")->seconds();
  coin.Play();
  music.Play();
  RunSeconds(coinSeconds * 0.7);
  EXPECT_TRUE(coin.isPlaying());
  coin.Play();  // from the start again, so it outlasts the first play's end
  // For a clip of 1 s, this ends 1.4 s after the first play but only 0.7 s into the second, so the
  // sound is still running only if Play restarted it. The next 0.4 s reach 1.1 s, past the end.
  RunSeconds(coinSeconds * 0.7);
  EXPECT_TRUE(coin.isPlaying());
  RunSeconds(coinSeconds * 0.4);
  EXPECT_FALSE(coin.isPlaying());
  EXPECT_TRUE(music.isPlaying());
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  // The coin's voice must be gone as well as the stopped loop's: a finished one-shot leaves
  // nothing behind in the backend.
  EXPECT_EQ(silent->playingVoices().size(), 0u);
}

TEST_F(AudioPlayerTest, PlayOnStartPlaysAtTheFirstFrameOnly) {
  auto& eager = AddPlayer("Eager", "music", true);
  // The flag is set after the component is added and still counts, because it is looked at in the
  // first frame, not in Add.
  eager.playOnStart = true;
  auto& quiet = AddPlayer("Quiet", "music", true);
  EXPECT_FALSE(eager.isPlaying());
  engine.RunFrame(kFrame);
  // The second frame is there to catch a player that starts again each frame; the count below must
  // stay at 1.
  engine.RunFrame(kFrame);
  EXPECT_TRUE(eager.isPlaying());
  EXPECT_EQ(eager.playCount(), 1);
  EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioPlayerTest, PauseHoldsSoundsUntilResumed) {
  auto& coin = AddPlayer("Coin", "coin");
  coin.Play();
  engine.Pause(true);
  EXPECT_TRUE(VoiceOf("Coin")->paused);
  // Frames go on running during the pause for longer than the whole clip, so a voice that still
  // advanced would have ended by now. The same stretch after resuming is enough to end it.
  RunSeconds(audio->FindClip("coin")->seconds() + 0.1);
  EXPECT_TRUE(coin.isPlaying());
  engine.Pause(false);
  RunSeconds(audio->FindClip("coin")->seconds() + 0.1);
  EXPECT_FALSE(coin.isPlaying());
}

TEST_F(AudioPlayerTest, APlayerStopsWhenItsObjectIsHiddenOrDestroyed) {
  auto& hidden = AddPlayer("Hidden", "music", true);
  auto& doomed = AddPlayer("Doomed", "music", true);
  hidden.Play();
  doomed.Play();
  hidden.object().SetActive(false);
  // Hiding stops the sound at once, with no frame in between, whereas the destroyed object is
  // checked only after a frame has run.
  EXPECT_FALSE(hidden.isPlaying());
  engine.Destroy(doomed.object());
  engine.RunFrame(kFrame);
  // The player is looked up by name, since the reference to it may not be used once its object is
  // destroyed.
  EXPECT_FALSE(VoiceOf("Doomed"));
  EXPECT_TRUE(silent->playingVoices().empty());
}

TEST_F(AudioPlayerTest, APlayerOnASurvivingObjectPlaysOnAcrossSceneLoads) {
  AudioPlayer* music = nullptr;
  AudioPlayer* level = nullptr;
  // The pointers are captured by reference and stay null until the scene is built, so they can be
  // used only after scene 1 has loaded.
  engine.RegisterScene(1, [&](Engine& e) {
    Object& keeper = e.CreateObject("Music");
    keeper.SetSurvivesSceneLoad(true);
    music = &keeper.Add<AudioPlayer>();
    music->clip = "music";
    music->loop = true;
    level = &e.CreateObject("LevelLoop").Add<AudioPlayer>();
    level->clip = "music";
    level->loop = true;
  });
  engine.RegisterScene(2, [](Engine& e) { e.CreateObject("Other"); });
  engine.LoadSceneNow(1);
  engine.RunFrame(kFrame);
  music->SetVolume(0.5f);
  music->Play();
  level->Play();

  engine.LoadScene(2);
  // One frame must be enough to complete the requested load. After it `level` points to a
  // destroyed player, so that one is checked through the backend by name; `music` stays valid
  // because its object survives.
  engine.RunFrame(kFrame);
  ASSERT_EQ(engine.activeScene(), 2);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->playCount(), 1);
  EXPECT_EQ(silent->plays("Music"), 1);  // the same sound, not a restart
  EXPECT_EQ(VoiceOf("Music")->volume, 0.5f);
  EXPECT_FALSE(VoiceOf("LevelLoop"));
}

TEST_F(AudioPlayerTest, ACopyKeepsTheSettingsButNotThePlayback) {
  auto& source = AddPlayer("Jingle", "score", true);
  source.volume = 0.4f;
  // The source is playing when it is copied, so any playback state carried over would show as a
  // clone that plays or has a count above 0.
  source.Play();
  Object& copy = engine.Instantiate(source.object());
  auto* clone = copy.Get<AudioPlayer>();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->clip, "score");
  EXPECT_EQ(clone->volume, 0.4f);
  EXPECT_TRUE(clone->loop);
  EXPECT_FALSE(clone->isPlaying());
  EXPECT_EQ(clone->playCount(), 0);
  clone->Stop();  // must not stop the source's sound
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioPlayerTest, AnUnknownClipCountsButPlaysNothingAndIsReportedOnce) {
  auto& odd = AddPlayer("Odd", "kazoo");
  odd.Play();
  odd.Play();
  EXPECT_EQ(odd.playCount(), 2);
  EXPECT_FALSE(odd.isPlaying());
  // The two counts part here: the player counts both requests, while the backend is never asked to
  // play a clip that does not exist.
  EXPECT_EQ(silent->totalPlays(), 0);
  int reports = 0;
  // Each log line that names the clip adds one, so two plays with a single report give exactly 1.
  for (const auto& line : engine.log().lines()) reports += line.find("kazoo") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// This engine has no AudioSystem, so Play, SetMute and Stop must each cope with finding none. The
// count is kept by the player and still rises.
TEST(AudioPlayerWithoutAudio, CountsPlaysAndStaysQuiet) {
  Engine engine;
  auto& p = engine.CreateObject("Coin").Add<AudioPlayer>();
  p.clip = "coin";
  p.Play();
  p.SetMute(true);
  p.Stop();
  EXPECT_EQ(p.playCount(), 1);
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(AudioPlayerTest, TheRegistryExposesFieldsAndOperations) {
  RegisterAudioClasses(ClassRegistry::Global());
  const ClassInfo* info = ClassRegistry::Global().Find("AudioPlayer");
  ASSERT_NE(info, nullptr);
  // The clip starts empty and is filled in through the registry below, so the later Play works
  // only if that write reached the real field.
  auto& p = AddPlayer("Coin", "");
  struct FieldCase {
    const char* name;
    Value value;
  };
  const FieldCase fields[] = {
      {"clip", std::string("coin")}, {"volume", 0.5f}, {"mute", true}, {"loop", true}, {"playOnStart", true}};
  for (const FieldCase& f : fields) {
    const FieldInfo* field = info->FindField(f.name);
    ASSERT_NE(field, nullptr) << f.name;
    field->set(&p, 0, f.value);
    // Reading back through the same field entry checks that the setter and getter agree on both
    // the type and the member.
    EXPECT_EQ(field->get(&p, 0), f.value) << f.name;
  }
  ASSERT_TRUE(info->HasOperation("Play"));
  ASSERT_TRUE(info->HasOperation("Stop"));
  // The player now has the coin clip and is muted and looping from the writes above. Muting does
  // not stop a sound, so it still reports that it is playing.
  info->operations.find("Play")->second(p);
  EXPECT_TRUE(p.isPlaying());
  info->operations.find("Stop")->second(p);
  EXPECT_FALSE(p.isPlaying());
}

}  // namespace
}  // namespace ql
