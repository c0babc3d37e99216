/*
 * Drives an engine frame by frame and compares the callbacks that behaviours write to a shared
 * journal with the exact order expected. Clearing the journal between steps leaves only what the
 * next action causes. Where destruction is tested, one more frame must run before the objects are
 * gone, since Destroy takes full effect at the end of a frame.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace ql::test {
namespace {

TEST(Lifecycle, HideAndShowDisableAndEnableTheWholeTree) {
  Engine e;
  Journal j;
  Recorder& parent = AddRecorder(e, j, "p");
  AddRecorder(e, j, "c", &parent.object());
  RunFrames(e, 1);
  j.clear();
  parent.object().SetActive(false);
  EXPECT_EQ(j, (Journal{"p:disable", "c:disable"}));
  RunFrames(e, 1);
  EXPECT_EQ(j.size(), 2u) << "hidden objects get no updates";
  j.clear();
  parent.object().SetActive(true);
  EXPECT_EQ(j, (Journal{"p:enable", "c:enable"}));
}

TEST(Lifecycle, AnObjectCreatedHiddenIsCreatedWhenFirstShown) {
  Engine e;
  Journal j;
  Object& o = e.CreateObject("x");
  o.SetActive(false);
  o.Add<Recorder>(&j, "x");
  RunFrames(e, 2);
  EXPECT_TRUE(j.empty());
  o.SetActive(true);
  RunFrames(e, 1);
  EXPECT_EQ(j, (Journal{"x:create", "x:enable", "x:start", "x:update"}));
}

TEST(Lifecycle, ADisabledBehaviourStartsOnlyOnceEnabled) {
  Engine e;
  Journal j;
  Recorder& r = AddRecorder(e, j, "r");
  r.SetEnabled(false);
  RunFrames(e, 2);
  // Create and enable ran before SetEnabled(false); start waits for a frame in which the behaviour
  // is enabled.
  EXPECT_EQ(j, (Journal{"r:create", "r:enable", "r:disable"}));
  j.clear();
  r.SetEnabled(true);
  RunFrames(e, 1);
  EXPECT_EQ(j, (Journal{"r:enable", "r:start", "r:update"}));
}

TEST(Lifecycle, PauseResumeAndQuitReachLiveBehavioursOnce) {
  Engine e;
  Journal j;
  AddRecorder(e, j, "a");
  Recorder& hidden = AddRecorder(e, j, "h");
  // "h" is missing from the expected journal because behaviours on a hidden object hear neither
  // pause, resume nor quit.
  hidden.object().SetActive(false);
  j.clear();
  e.Pause(true);
  e.Pause(true);  // no second call for the same state
  e.Pause(false);
  e.Quit();
  e.Quit();
  EXPECT_EQ(j, (Journal{"a:pause", "a:resume", "a:quit"}));
  EXPECT_TRUE(e.quitRequested());
}

TEST(Lifecycle, DestroyingAParentDestroysItsChildren) {
  Engine e;
  Journal j;
  Recorder& p = AddRecorder(e, j, "p");
  Recorder& c = AddRecorder(e, j, "c", &p.object());
  // Taken while c is alive: the reference dangles once the frame after Destroy has run, but the id
  // can still be asked for.
  ObjectId cid = c.object().id();
  RunFrames(e, 1);
  e.Destroy(p.object());
  EXPECT_EQ(e.FindByName("c"), nullptr) << "a child of a dying object is no longer found";
  RunFrames(e, 1);
  EXPECT_EQ(e.Get(cid), nullptr);
  EXPECT_EQ(e.objectCount(), 0u);
}

TEST(Lifecycle, DestroyCallbacksMayDestroyMore) {
  Engine e;
  Journal j;
  Recorder& a = AddRecorder(e, j, "a");
  Recorder& b = AddRecorder(e, j, "b");
  struct Chain : BehaviourOf<Chain> {
    ObjectRef next;
    void OnDestroy() override {
      if (Object* n = next.get()) engine().Destroy(*n);
    }
  };
  a.object().Add<Chain>().next = &b.object();
  RunFrames(e, 1);
  e.Destroy(a.object());
  // One frame must be enough for both: b is destroyed from inside a's callback and still freed in
  // that same frame.
  RunFrames(e, 1);
  EXPECT_EQ(e.objectCount(), 0u);
}

// The frame loop passes by classes that keep the empty OnUpdate; one derived from such a class
// without a BehaviourOf of its own, that does update, must still be updated.
struct Quiet : BehaviourOf<Quiet> {
  void OnStart() override { started = true; }
  bool started = false;
};
struct LoudQuiet : Quiet {
  void OnUpdate() override { ++updates; }
  int updates = 0;
};

TEST(Lifecycle, OnlyClassesWithTheirOwnUpdateArePassedBy) {
  Engine e;
  Object& o = e.CreateObject("o");
  Quiet& quiet = o.Add<Quiet>();
  LoudQuiet& loud = o.Add<LoudQuiet>();
  RunFrames(e, 3);
  EXPECT_TRUE(quiet.started) << "passed by for updates only";
  // A skipped empty OnUpdate leaves no trace, so the flag is checked; LoudQuiet inherits Quiet's
  // BehaviourOf yet must report its own override.
  EXPECT_FALSE(quiet.overridesUpdate());
  EXPECT_TRUE(loud.overridesUpdate());
  EXPECT_EQ(loud.updates, 3);
}

}  // namespace
}  // namespace ql::test
