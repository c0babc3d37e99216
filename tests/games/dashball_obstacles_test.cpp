// The dash ball spawner and movers: six lanes, the first spawn before the strip is ready, a coin
// in 70% of spawns and never in the obstacle's lane, the game-over and revival speeds, and
// removal only of what has been in view.
#include <algorithm>
#include <set>

#include "dashball_fixture.h"
#include "platform/render/renderer.h"

namespace quillop::test {
namespace {

using DashballObstacles = DashballTest;

const ql::Vec3 kEntry{obstaclespown::kEntry, 0, 0};

TEST_F(DashballObstacles, SixLanesAcrossTheStripAndTheFirstSpawnComesBeforeItIsReady) {
  const ql::Vec3 at = spawner->object().position();
  ASSERT_EQ(spawner->lanes().size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(spawner->lanes()[static_cast<size_t>(i)], at + ql::Vec3(0, 0, -5.0f + 2 * i));
  while (Tagged("obstacles") == 0) {
    Frames(1);
    ASSERT_LT(engine().time().sceneTime, 2.0);
  }
  // Its wait began in the scene's first frame, 0.02 s in.
  EXPECT_NEAR(engine().time().sceneTime, kStep + spawner->timerspawn, 0.021);
  EXPECT_FALSE(ground->finishmoveground);
  ql::Object* o = engine().FindWithTag("obstacles");
  EXPECT_EQ(o->rotation(), ql::Quat::Identity());
  const ql::Vec3 p = o->position();
  EXPECT_EQ(p.x, at.x + obstaclespown::kEntry);
  EXPECT_EQ(p.y, at.y);
  EXPECT_TRUE(std::count(spawner->lanes().begin(), spawner->lanes().end(), p - kEntry) == 1);
  // It moves from the next frame, at the scene's speed, before any tap.
  Frames(10);
  EXPECT_NEAR(o->position().x, p.x - 10 * spawner->obstaclespeedmoment * kStep, 1e-4f);
  EXPECT_EQ(ball->direction(), ql::Vec3());
}

// One spawn a frame for many frames: every spawn is one obstacle and at most one coin, in
// another lane, turned 90 degrees about x; about 70% have a coin; every lane and template is used.
TEST_F(DashballObstacles, ACoinJoinsSeventyPercentOfSpawnsNeverInTheObstaclesLane) {
  ball->gameover = false;
  spawner->StopRoutine(obstaclespown::kSpawnRoutine);
  spawner->timerspawn = kStep / 2;
  spawner->StartRoutine(obstaclespown::kSpawnRoutine);
  const int spawns = 600;
  int withCoin = 0;
  std::set<std::string> kinds;
  std::set<float> lanes;
  std::vector<ql::Object*> found;
  for (int i = 0; i < spawns; ++i) {
    Frames(1);
    engine().FindAllWithTag("obstacles", found);
    ASSERT_EQ(found.size(), 1u) << i;
    ql::Object* obstacle = found[0];
    kinds.insert(obstacle->name());
    lanes.insert(obstacle->position().z);
    EXPECT_EQ(obstacle->position().x, obstaclespown::kEntry);
    engine().FindAllWithTag("coin", found);
    ASSERT_LE(found.size(), 1u);
    if (!found.empty()) {
      ++withCoin;
      EXPECT_EQ(found[0]->position().x, obstaclespown::kEntry);
      EXPECT_NE(found[0]->position().z, obstacle->position().z) << i;
      ql::Vec3 up = found[0]->rotation().Rotate({0, 1, 0});  // 90 degrees about x: y turns to z
      EXPECT_NEAR(up.z, 1, 1e-5f);
      EXPECT_NEAR(up.y, 0, 1e-5f);
      engine().Destroy(*found[0]);
    }
    engine().Destroy(*obstacle);
  }
  EXPECT_NEAR(static_cast<double>(withCoin) / spawns, 0.7, 0.06);
  EXPECT_EQ(kinds.size(), 3u);
  EXPECT_EQ(lanes.size(), 6u);
}

TEST_F(DashballObstacles, AGameOverSpeedsTheFieldToFifteenAndStopsSpawnsARevivalSlowsItToFour) {
  QuietField();
  spawner->StartRoutine(obstaclespown::kSpawnRoutine);
  ql::Object& block = Place("dashball_block", {8, 0, 3});
  Frames(1);
  ball->gameover = true;
  Frames(1);
  EXPECT_EQ(spawner->obstaclespeedmoment, obstaclespown::kGameOverSpeed);
  float x = block.position().x;
  Frames(1);
  EXPECT_NEAR(block.position().x, x - 15 * kStep, 1e-4f);
  Frames(200);                         // four spawn periods: none comes
  EXPECT_EQ(Tagged("obstacles"), 0u);  // the block has gone by and out of view
  ball->Continue();
  EXPECT_EQ(spawner->obstaclespeedmoment, obstaclespown::kRevivalSpeed);
  double revivedAt = engine().time().sceneTime;
  while (Tagged("obstacles") == 0) {
    Frames(1);
    ASSERT_LT(engine().time().sceneTime - revivedAt, 2.0);
  }
  EXPECT_NEAR(engine().time().sceneTime - revivedAt, spawner->timerspawn, 0.021);
  ql::Object* next = engine().FindWithTag("obstacles");
  x = next->position().x;
  Frames(1);
  EXPECT_NEAR(next->position().x, x - 4 * kStep, 1e-4f);
}

TEST_F(DashballObstacles, OnlyWhatHasBeenInViewIsRemovedWhenOutOfIt) {
  QuietField();
  ql::Object& seen = Place("dashball_beam", {2, 0, 4});
  ql::Object& unseen = Place("dashball_beam", {2, 0, -40});  // behind the camera
  ql::ObjectRef seenRef = &seen;
  const ql::Renderer& renderer = *engine().System<ql::Renderer>();
  Frames(1);
  EXPECT_TRUE(renderer.IsVisible(seen));
  int frames = 0;
  while (seenRef && frames < 600) {
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(seenRef);  // it went out of view toward -x
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    ASSERT_FALSE(renderer.IsVisible(unseen));
  }
  EXPECT_FALSE(unseen.pendingDestroy());
  EXPECT_LT(unseen.position().x, -50);
}

}  // namespace
}  // namespace quillop::test
