// Pins the frame order that game code is allowed to rely on.
#include <gtest/gtest.h>

#include "recorder.h"

namespace ql::test {
namespace {

// A system that journals the engine's fixed points.
class PhaseProbe : public EngineSystem {
 public:
  // The probe writes into the test's own journal, the same one the recorders use, so engine steps
  // and behaviour calls land in one sequence.
  explicit PhaseProbe(Journal& j) : j_(j) {}
  void SampleInput(Engine&) override { j_.push_back("input"); }
  void StepPhysics(Engine&, float) override { j_.push_back("physics"); }
  void DeliverUiEvents(Engine&) override { j_.push_back("ui"); }
  void DrainEvents(Engine&) override { j_.push_back("events"); }
  void UpdateVisibility(Engine&) override { j_.push_back("visibility"); }
  void Draw(Engine&) override { j_.push_back("draw"); }

 private:
  Journal& j_;
};

// Journals the three kinds of deferred work: a call by name after a delay, a routine resumed each
// frame, and a routine resumed at the frame's end. The journal pointer starts null and must be set
// before any of them runs.
class Caller : public BehaviourOf<Caller> {
 public:
  Journal* j = nullptr;
  void Ping() { j->push_back("delayed"); }
  Routine Tick() {
    for (;;) {
      // The wait comes before the write, so the first entry belongs to a frame and not to the
      // moment the routine is started.
      co_await NextFrame{};
      j->push_back("routine");
    }
  }
  Routine Late() {
    for (;;) {
      co_await EndOfFrame{};
      j->push_back("endofframe");
    }
  }
};

// Turns a method name into a call and returns false for a name it does not know. The cast relies
// on this function being registered for Caller alone.
bool CallerOps(Behaviour& b, std::string_view name) {
  if (name != "Ping") return false;
  static_cast<Caller&>(b).Ping();
  return true;
}

TEST(FrameOrder, StepsRunInTheDocumentedOrder) {
  // Invoke is given only the text "Ping"; this registration is what ties that text to the method.
  SetNamedCalls(typeid(Caller), {&CallerOps, nullptr});
  Engine e;
  Journal j;
  e.AddSystem(std::make_unique<PhaseProbe>(j));
  Recorder& r = AddRecorder(e, j, "a");
  auto& caller = r.object().Add<Caller>();
  caller.j = &j;
  caller.StartRoutine(caller.Tick());
  caller.StartRoutine(caller.Late());
  // The delay of 0.01 s is shorter than the frame of about 0.0167 s, so the call falls due in the
  // one frame that is run.
  caller.Invoke("Ping", 0.01f);
  // Adding a recorder already journals its creation and enabling; clearing leaves only what the
  // frame itself does.
  j.clear();
  e.RunFrame(1.0f / 60);
  Journal expected = {"input",   "a:start", "physics",    "ui",   "a:update",  "delayed",
                      "routine", "events",  "visibility", "draw", "endofframe"};
  EXPECT_EQ(j, expected);
}

TEST(FrameOrder, SceneStartPrecedesEveryUpdateOfTheFrame) {
  Engine e;
  Journal j;
  AddRecorder(e, j, "a");
  AddRecorder(e, j, "b");
  j.clear();
  e.RunFrame(0.016f);
  // Both starts come before the first update, so an update may count on every object of the scene
  // having started.
  EXPECT_EQ(j, (Journal{"a:start", "b:start", "a:update", "b:update"}));
}

TEST(FrameOrder, ObjectsMadeDuringAFrameStartAtTheNextFrame) {
  Engine e;
  Journal j;
  Recorder& a = AddRecorder(e, j, "a");
  a.onUpdate = [&](Recorder& self) {
    // The frame number limits this to one object; without it each later update would add another.
    if (self.engine().time().frame == 2) AddRecorder(self.engine(), j, "late");
  };
  RunFrames(e, 1);
  j.clear();
  RunFrames(e, 1);  // frame 2: "late" is created during a's update
  // Creation and enabling happen at once, inside a's update, but the new object gets neither a
  // start nor an update in this frame.
  EXPECT_EQ(j, (Journal{"a:update", "late:create", "late:enable"}));
  j.clear();
  RunFrames(e, 1);
  // The late object starts before a's update even though it was added after a, because starts go
  // ahead of all updates.
  EXPECT_EQ(j, (Journal{"late:start", "a:update", "late:update"}));
}

TEST(FrameOrder, DestructionTakesEffectAtTheEndOfTheFrame) {
  Engine e;
  Journal j;
  Recorder& a = AddRecorder(e, j, "a");
  AddRecorder(e, j, "b");
  RunFrames(e, 1);
  // The object destroys itself in the middle of its own update, which is only sound because the
  // removal is put off.
  a.onUpdate = [&](Recorder& self) { self.engine().Destroy(self.object()); };
  ObjectId id = a.object().id();
  j.clear();
  RunFrames(e, 1);
  // b no longer finds a during the frame, and a's end comes after every update.
  EXPECT_EQ(j, (Journal{"a:update", "b:update", "a:disable", "a:destroy"}));
  EXPECT_EQ(e.Get(id), nullptr);
}

TEST(FrameOrder, DelayedDestroyWaitsItsTime) {
  Engine e;
  Journal j;
  Recorder& a = AddRecorder(e, j, "a");
  ObjectId id = a.object().id();
  e.Destroy(a.object(), 0.5f);
  RunFrames(e, 29);  // 29/60 s < 0.5 s
  EXPECT_NE(e.Get(id), nullptr);
  // The thirtieth frame brings the elapsed time to 30/60 s, which is the delay asked for.
  RunFrames(e, 1);
  EXPECT_EQ(e.Get(id), nullptr);
}

TEST(FrameOrder, SceneLoadTakesEffectAtTheEndOfTheFrameAndKeepsSurvivors) {
  Engine e;
  Journal j;
  e.RegisterScene(0, [&](Engine& en) {
    AddRecorder(en, j, "keeper").object().SetSurvivesSceneLoad(true);
    AddRecorder(en, j, "old");
  });
  e.RegisterScene(1, [&](Engine& en) { AddRecorder(en, j, "new"); });
  // This load takes effect at once, so the scene's objects exist before the first frame. LoadScene
  // below only asks for a load.
  e.LoadSceneNow(0);
  RunFrames(e, 1);
  j.clear();
  e.LoadScene(1);
  EXPECT_EQ(e.activeScene(), 0);  // not yet
  RunFrames(e, 1);
  EXPECT_EQ(e.activeScene(), 1);
  // The old scene's objects are destroyed before the new scene's are created, all within the frame
  // that still updated the old ones. The keeper is neither disabled nor created again.
  EXPECT_EQ(j, (Journal{"keeper:update", "old:update", "old:disable", "old:destroy", "new:create", "new:enable"}));
  j.clear();
  RunFrames(e, 1);
  // The keeper gets no second start, and it updates ahead of the new object.
  EXPECT_EQ(j, (Journal{"new:start", "keeper:update", "new:update"}));
  EXPECT_NE(e.FindByName("keeper"), nullptr);
  EXPECT_EQ(e.FindByName("old"), nullptr);
}

TEST(FrameOrder, SceneTimeRestartsWithTheLoad) {
  Engine e;
  e.RegisterScene(0, [](Engine&) {});
  e.LoadSceneNow(0);
  RunFrames(e, 30);
  EXPECT_NEAR(e.time().sceneTime, 0.5, 1e-6);
  e.LoadScene(0);
  RunFrames(e, 1);
  // The load happens at the end of this frame and sets the scene time to exactly zero, so no
  // tolerance is needed.
  EXPECT_EQ(e.time().sceneTime, 0.0);
  RunFrames(e, 6);
  EXPECT_NEAR(e.time().sceneTime, 0.1, 1e-6);
  // The total time runs on through the load: 30 + 1 + 6 = 37 frames, while the scene time counts
  // only the last six.
  EXPECT_NEAR(e.time().time, 37.0 / 60, 1e-6);
}

}  // namespace
}  // namespace ql::test
