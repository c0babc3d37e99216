// The Balloon game's rules that scripts cannot pin down exactly: waves, falling blocks,
// contacts and the template list. Built in code with the real classes.
#include <gtest/gtest.h>

#include <map>

#include "games/balloon/balloon.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs_store.h"
#include "shell/game_manager.h"
#include "shell/music_vibrate.h"

namespace quillop {
namespace {

// A Balloon game with as many lanes and block templates as a test asks for. Lanes stand at x = 0,
// 1, 2 and so on, which lets a block's x name its lane.
struct World {
  // Declared before the engine, so it is destroyed after it; the engine is given only a plain
  // pointer to this store.
  std::unique_ptr<ql::PrefsStore> prefs = ql::PrefsStore::InMemory();
  ql::Engine engine;
  Balloon* balloon = nullptr;
  std::vector<ql::Object*> lanes;
  explicit World(int laneCount, int templates = 2) {
    engine.AddSystem<ql::Device>(std::make_unique<ql::HeadlessDevice>());
    engine.SetService(prefs.get());
    engine.CreateObject("GameManager").Add<GameManager>();
    ql::Object& b = engine.CreateObject("Balloon");
    balloon = &b.Add<Balloon>();
    balloon->gameover = true;  // no waves of its own: the tests release them
    for (int i = 0; i < laneCount; ++i) {
      ql::Object& lane = engine.CreateObject("Lane");
      lane.SetPosition({static_cast<float>(i), 6.5f, 0});
      lanes.push_back(&lane);
      balloon->spawnPoints.emplace_back(&lane);
    }
    for (int t = 0; t < templates; ++t) {
      ql::Object& tpl = engine.CreateTemplate("block" + std::to_string(t));
      tpl.SetTag("obstacles");
      tpl.Add<balloonobstacles>();
      balloon->blockPrefab.push_back({&tpl});
    }
    engine.RunFrame(1.0f / 60);
  }
  // Blocks alive, by the lane x they were released at.
  std::map<int, int> BlocksByLane() {
    std::map<int, int> out;
    std::vector<ql::Object*> blocks;
    engine.FindAllWithTag("obstacles", blocks);
    // Blocks keep the x of their lane, and rounding gives back its whole number.
    for (ql::Object* o : blocks) ++out[static_cast<int>(std::lround(o->position().x))];
    return out;
  }
  void ClearBlocks() {
    balloon->destroyblocks();
    // The frame lets the destruction take effect, so the next wave is counted alone.
    engine.RunFrame(1.0f / 60);
  }
};

TEST(BalloonWaves, ASingleLaneIsAlwaysTheGap) {
  World w(1);
  // A wave leaves one lane free, and with a single lane nothing remains to fill.
  for (int i = 0; i < 20; ++i) w.balloon->SpawnBlocks();
  w.engine.RunFrame(0);
  EXPECT_EQ(w.engine.CountWithTag("obstacles"), 0u);
}

TEST(BalloonWaves, EveryLaneIsTheGapAboutEquallyOften) {
  World w(3);
  std::map<int, int> gaps;
  const int waves = 900;
  for (int i = 0; i < waves; ++i) {
    w.balloon->SpawnBlocks();
    auto byLane = w.BlocksByLane();
    ASSERT_EQ(byLane.size(), 2u) << "a wave of three lanes holds two blocks";
    for (int lane = 0; lane < 3; ++lane)
      if (!byLane.count(lane)) ++gaps[lane];
    w.ClearBlocks();
  }
  // Each lane should be the gap in about 900 / 3 = 300 waves, give or take 60.
  for (int lane = 0; lane < 3; ++lane) EXPECT_NEAR(gaps[lane], waves / 3, waves / 15) << "lane " << lane;
}

TEST(BalloonWaves, ARemovedTemplateIsNeverDrawnAgain) {
  World w(4, 2);
  w.balloon->destroyblock();
  for (int i = 0; i < 50; ++i) w.balloon->SpawnBlocks();
  std::vector<ql::Object*> blocks;
  w.engine.FindAllWithTag("obstacles", blocks);
  // Four lanes less the gap give three blocks a wave, and 50 waves give 150.
  EXPECT_EQ(blocks.size(), 150u);
  // A template destroyed by anything else is skipped the same way, and the last one too.
  w.engine.RemoveTemplate("block0");
  // With neither template left, this wave adds nothing and the count stays at 150.
  w.balloon->SpawnBlocks();
  w.engine.RunFrame(0);
  EXPECT_EQ(w.engine.CountWithTag("obstacles"), 150u);
}

TEST(BalloonBlocks, FallAtTheirOwnSpeedAndGoOnlyOnceBelowMinusSix) {
  World w(2, 1);
  ql::Object& block = w.engine.Instantiate(*w.balloon->blockPrefab[0].get(), {0, -5.9f, 0});
  auto* falling = block.Get<balloonobstacles>();
  ASSERT_GE(falling->speed(), 3.0f);
  ASSERT_LE(falling->speed(), 4.0f);
  // The reference turns null once the block is destroyed, which is how its end is noticed.
  ql::ObjectRef ref = &block;
  float y = -5.9f;
  // Step so that the block lands exactly on -6, which is not yet below it.
  float dt = 0.1f / falling->speed();
  w.engine.RunFrame(dt);
  y -= falling->speed() * dt;
  ASSERT_NEAR(block.position().y, y, 1e-4f);
  // Rounding may put the block slightly below -6, where it may already go, so its survival is
  // checked only when it is not below.
  if (block.position().y >= -6.0f) {
    EXPECT_NE(ref.get(), nullptr) << "at -6 itself the block stays";
    // At a speed of at least 3, a further 0.01 seconds takes it at least 0.03 lower.
    w.engine.RunFrame(0.01f);
  }
  EXPECT_EQ(ref.get(), nullptr);
}

TEST(BalloonContacts, CoinsCountWhileTheRoundIsOverAndBlocksEndIt) {
  World w(2);
  ql::Object& coin = w.engine.CreateObject("coin");
  coin.SetTag("coin");
  ql::Object& block = w.engine.CreateObject("block");
  block.SetTag("obstacles");
  w.balloon->gameover = false;
  // The handler is called directly, so no physics step is needed to bring about the contact.
  w.balloon->OnTriggerEnter2D({&block, nullptr});
  EXPECT_TRUE(w.balloon->gameover);
  EXPECT_FALSE(w.balloon->showrevivemenu == false) << "the first game over offers a revival";
  w.balloon->OnTriggerEnter2D({&coin, nullptr});
  EXPECT_EQ(w.balloon->coin, 1) << "a coin counts while the round is over";
  // No frame has run since the contact, so the coin is only marked for destruction and can still
  // be asked.
  EXPECT_TRUE(coin.pendingDestroy());
}

}  // namespace
}  // namespace quillop
