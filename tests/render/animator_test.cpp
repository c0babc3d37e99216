/*
 * Runs an Animator through whole engine frames and checks the events it fires and the pose it
 * writes. The fixture puts the Animator and a Cues component on one object; the clip's events
 * reach Cues by name and its counters record them. Playback starts by itself on the first frame,
 * and Play rewinds it, which lets one test run several passes.
 */
#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace ql::test {
namespace {

// onBeat runs inside the event call, so a test can act on the animator while a frame is still
// being processed.
class Cues : public BehaviourOf<Cues> {
 public:
  int beats = 0, ends = 0;
  std::function<void(Cues&)> onBeat;
  void Beat() {
    ++beats;
    if (onBeat) onBeat(*this);
  }
  void End() { ++ends; }
  // Event names in a clip resolve to the operations registered here.
  static void Describe(ClassBuilder<Cues>& c) { c.Op<&Cues::Beat>("Beat").Op<&Cues::End>("End"); }
};

// A one-second clip with a beat at 0.5 s. Frame times are powers of two so that times add up exactly.
struct AnimatorTest : ::testing::Test {
  Engine engine;
  Object* object = nullptr;
  Animator* anim = nullptr;
  Cues* cues = nullptr;

  // Classes are registered before any object uses them. This runs anew for each test, against the
  // same global registry.
  AnimatorTest() {
    RegisterRenderClasses(ClassRegistry::Global());
    ClassRegistry::Global().Add<Cues>("Cues");
    object = &engine.CreateObject("Thing");
    anim = &object->Add<Animator>();
    cues = &object->Add<Cues>();
    // keyTimes pairs with positions by index, and eventTimes with eventNames; x moves from 0 to 4
    // over the second.
    anim->keyTimes = {0, 1};
    anim->positions = {{0, 0, 0}, {4, 0, 0}};
    anim->eventTimes = {0.5f};
    anim->eventNames = {"Beat"};
  }
  void Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
  }
};

// An event exactly on a frame's end time counts in that frame: 28 steps of 0.125 s end at 3.5 s
// and give beats at 0.5, 1.5, 2.5 and 3.5. One looping step of 2.5 s must likewise find all three
// beats it crosses.
TEST_F(AnimatorTest, EventsFireOncePerPass) {
  struct Case {
    const char* what;
    bool loop;
    int frames;
    float dt;
    int beats;
  } cases[] = {
      {"small steps, once through", false, 12, 0.125f, 1},
      {"one big step over the event", false, 1, 0.75f, 1},
      {"a step past the end", false, 2, 4.0f, 1},
      {"looping, three and a half passes", true, 28, 0.125f, 4},
      {"looping, one step over two and a half passes", true, 1, 2.5f, 3},
  };
  for (const Case& c : cases) {
    cues->beats = 0;
    anim->loop = c.loop;
    anim->Play();
    Run(c.frames, c.dt);
    EXPECT_EQ(cues->beats, c.beats) << c.what;
  }
}

TEST_F(AnimatorTest, AnEventAtZeroFiresAtTheStartOfEveryPass) {
  anim->loop = true;
  anim->eventTimes = {0, 1};
  anim->eventNames = {"Beat", "End"};
  Run(12, 0.25f);  // 3 s: passes start at 0, 1, 2 and 3; ends at 1, 2 and 3
  EXPECT_EQ(cues->beats, 4);
  EXPECT_EQ(cues->ends, 3);
}

TEST_F(AnimatorTest, EventsCanBeSwitchedOff) {
  // Two seconds run past the end of the clip, so the object rests on the last key, x = 4.
  anim->fireEvents = false;
  Run(8, 0.25f);
  EXPECT_EQ(cues->beats, 0);
  EXPECT_FLOAT_EQ(object->localPosition().x, 4) << "the pose still plays";
}

// The single 3 s step spans three beats; stopping in the first must drop the other two.
TEST_F(AnimatorTest, AnEventThatStopsPlaybackIsTheLastOne) {
  anim->loop = true;
  cues->onBeat = [this](Cues&) { anim->Stop(); };
  Run(1, 3.0f);
  EXPECT_EQ(cues->beats, 1);
  EXPECT_FALSE(anim->isPlaying());
}

// At 0.5 s each channel is halfway through its first segment: scale 1 to 3 gives 2, alpha 1 to 0
// gives 0.5. At 1.5 s, y is halfway from 0 to 4.
TEST_F(AnimatorTest, ChannelsInterpolateBetweenKeys) {
  anim->keyTimes = {0, 1, 2};
  anim->positions = {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}};
  anim->scales = {{1, 1, 1}, {3, 3, 3}, {1, 1, 1}};
  anim->rotations = {{0, 0, 0}, {0, 0, 90}, {0, 0, 90}};
  anim->alphas = {1, 0, 0};
  auto& sprite = object->Add<SpriteRenderer>();
  Run(1, 0.5f);
  EXPECT_FLOAT_EQ(object->localPosition().x, 1);
  EXPECT_FLOAT_EQ(object->localScale().y, 2);
  EXPECT_NEAR(object->localEulerAngles().z, 45, 1e-3f);
  EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
  Run(1, 1.0f);
  EXPECT_FLOAT_EQ(object->localPosition().y, 2);
  EXPECT_FLOAT_EQ(anim->time(), 1.5f);
  // A CanvasGroup takes the alpha before the sprite does.
  auto& group = object->Add<CanvasGroup>();
  anim->Play();
  Run(1, 0.25f);
  EXPECT_FLOAT_EQ(group.alpha, 0.75f);
  // Still the 0 written at 1.5 s: the new alpha went to the group alone.
  EXPECT_FLOAT_EQ(sprite.color.a, 0);
  // Channels of the wrong length are left alone.
  anim->positions.pop_back();
  object->SetLocalPosition({9, 9, 9});
  Run(1, 0.25f);
  EXPECT_EQ(object->localPosition(), (Vec3{9, 9, 9}));
}

TEST_F(AnimatorTest, SpeedAndScaledTimeDriveIt) {
  anim->speed = 2;
  engine.SetTimeScale(0.5f);
  Run(1, 0.25f);
  EXPECT_FLOAT_EQ(anim->time(), 0.25f);
  anim->playOnStart = false;
  Object& idle = engine.Instantiate(*object);
  Run(1, 0.25f);
  EXPECT_FALSE(idle.Get<Animator>()->isPlaying());
}

TEST_F(AnimatorTest, AnEventNooneHandlesIsLoggedOnce) {
  anim->eventNames = {"Nobody"};
  anim->loop = true;
  // Four seconds pass the unhandled event four times.
  Run(8, 0.5f);
  int said = 0;
  for (const auto& l : engine.log().lines()) said += l.find("Nobody") != std::string::npos;
  EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace ql::test
