/*
 * Checks how scenes are loaded: LoadSceneNow builds at once, while LoadScene leaves a request for
 * the running frame to carry out. Create hooks wait until the scene's build function has finished.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace ql::test {
namespace {

TEST(Scenes, TheLastRequestOfAFrameWinsAndUnknownScenesAreRefused) {
  Engine e;
  int built[3] = {0, 0, 0};
  for (int n = 0; n < 3; ++n) e.RegisterScene(n, [&built, n](Engine&) { ++built[n]; });
  e.LoadSceneNow(0);
  e.LoadScene(1);
  e.LoadScene(2);
  // The refused request leaves the one for scene 2 standing and only writes to the log.
  e.LoadScene(42);
  e.RunFrame(0.016f);
  EXPECT_EQ(e.activeScene(), 2);
  EXPECT_EQ(built[1], 0);
  EXPECT_EQ(built[2], 1);
  EXPECT_TRUE(e.log().Contains("scene 42 is not in the scene table"));
}

TEST(Scenes, ReloadingTheActiveSceneBuildsItAfresh) {
  Engine e;
  Journal j;
  e.RegisterScene(3, [&](Engine& en) { AddRecorder(en, j, "game"); });
  e.LoadSceneNow(3);
  RunFrames(e, 1);
  e.LoadScene(e.activeScene());
  RunFrames(e, 1);
  EXPECT_EQ(e.objectCount(), 1u);
  // Ending on "enable" shows that the reload came after the frame's start and update calls; the
  // new recorder has not started yet.
  EXPECT_EQ(j.back(), "game:enable");
}

TEST(Scenes, AllObjectsOfTheNewSceneAreSetUpBeforeAnyIsCreated) {
  Engine e;
  struct Seer : BehaviourOf<Seer> {
    bool sawOther = false;
    void OnCreate() override { sawOther = engine().FindByName("second") != nullptr; }
  };
  e.RegisterScene(0, [](Engine& en) {
    en.CreateObject("first").Add<Seer>();
    en.CreateObject("second");
  });
  e.LoadSceneNow(0);
  EXPECT_TRUE(e.FindByName("first")->Get<Seer>()->sawOther);
}

}  // namespace
}  // namespace ql::test
