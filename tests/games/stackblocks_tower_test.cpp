// The Stack blocks tower: the scene's ring of tiles, the swing, perfect drops and cuts with their
// rubble, the miss, the streak that grows the tile, the gradient, the ring handing tiles back and
// the tower sinking. Drops put the moving tile where the case needs it, then tap.
#include <cmath>
#include <vector>

#include "game_fixture.h"
#include "games/stackblocks/stackblocks.h"
#include "platform/render/animator.h"
#include "platform/ui/label.h"
#include "shell/music_vibrate.h"

namespace quillop::test {
namespace {

class StackTower : public GameFixture {
 protected:
  void SetUp() override {
    BlocksManager::runScore = 0;
    BlocksManager::runCoins = 0;
    GameFixture::SetUp();
    Open(9);
    bm = engine().FindFirst<BlocksManager>();
    ASSERT_NE(bm, nullptr);
  }
  void TearDown() override {
    GameFixture::TearDown();
    BlocksManager::runScore = 0;
    BlocksManager::runCoins = 0;
  }
  // Puts the moving tile at `along` on its swing axis (at its height and fixed coordinate), then taps.
  void DropAt(float along) {
    ql::Object* t = bm->movingTile();
    ASSERT_NE(t, nullptr);
    float h = static_cast<float>(bm->scoreCount());
    t->SetLocalPosition(bm->isMovingOnX() ? ql::Vec3{along, h, bm->secondaryPosition()}
                                          : ql::Vec3{bm->secondaryPosition(), h, along});
    bm->gameplay();
  }
  void Perfect() {
    ql::Vec3 last = bm->lastTilePosition();
    DropAt(bm->isMovingOnX() ? last.x : last.z);
  }
  int Plays(ql::Ref<ql::AudioPlayer> MusicVibrate::*player) { return (MusicVibrate::Instance->*player)->playCount(); }
  ql::Object* Rubble() {
    for (const ql::ObjectRef& r : bm->rubble())
      if (ql::Object* o = r.get(); o && o->activeSelf()) return o;
    return nullptr;
  }
  static ql::Color8 Colour(const ql::Object& o) { return o.Get<ql::MeshRenderer>()->colors()[0]; }

  BlocksManager* bm = nullptr;
};

void ExpectVec(ql::Vec3 got, ql::Vec3 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(StackTower, TheSceneStacksItsRingBelowTheStartAndSwingsTheLastChildAlongX) {
  size_t n = bm->tileCount();
  ASSERT_GE(n, 20u) << "the reused tile must come from below the screen";
  EXPECT_EQ(bm->stackIndex(), static_cast<int32_t>(n) - 1);
  EXPECT_EQ(bm->movingTile(), bm->object().child(n - 1));
  ql::Color8 first = bm->ColourAt(0);
  for (size_t i = 0; i + 1 < n; ++i) {
    ql::Object* t = bm->tile(i);
    ExpectVec(t->localPosition(), {0, -static_cast<float>(i + 1), 0}, t->name().c_str());
    ExpectVec(t->localScale(), {3.5f, 0.95f, 3.5f}, t->name().c_str());
    EXPECT_EQ(Colour(*t), first);
  }
  EXPECT_TRUE(bm->isMovingOnX());
  // The swing: 5 sin(phase) along x at height 0, the phase moving 2 radians a second.
  bm->SetTileTransition(0.5f);
  Frames(1);
  ql::Vec3 p = bm->movingTile()->localPosition();
  EXPECT_NEAR(p.x, 5 * std::sin(0.5f + 2 * kStep), 1e-4f);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(bm->scoreLabel->text, "0");
  EXPECT_EQ(bm->bestLabel->object().Get<ql::CanvasGroup>()->alpha, 1);
}

TEST_F(StackTower, AnOffsetOfExactlyTheMarginIsPerfect) {
  int scored = Plays(&MusicVibrate::score);
  DropAt(0.3f);
  EXPECT_EQ(BlocksManager::runScore, 1);
  EXPECT_EQ(BlocksManager::runCoins, 1);
  EXPECT_EQ(bm->combo(), 1);
  EXPECT_EQ(bm->stackBounds(), ql::Vec2(3.5f, 3.5f));
  EXPECT_EQ(Plays(&MusicVibrate::score), scored + 1);
  EXPECT_EQ(Rubble(), nullptr);
  // Snapped onto the tile below, and the burst under it sized to the tile.
  ExpectVec(bm->tile(bm->tileCount() - 1)->localPosition(), {0, 0, 0}, "snapped");
  ql::ParticleSystem* burst = bm->perfectparticle.get();
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->isPlaying());
  ExpectVec(burst->object().position(), {0, -0.75f, 0}, "burst");
  ExpectVec(burst->shapeScale, {4.2f, 4.2f, 0.5f}, "burst size");
  EXPECT_EQ(bm->scoreLabel->text, "1");
  EXPECT_EQ(prefs().GetInt("Stackblock"), 1);
}

TEST_F(StackTower, ACutNarrowsTheTileRecentresItAndDropsTheOverhang) {
  struct Case {
    const char* what;
    float at, rubbleX;
  } cases[] = {{"overshoot right", 0.31f, 0.31f + 3.19f / 2}, {"overshoot left", -0.31f, -0.31f - 3.19f / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlocksManager::runScore = BlocksManager::runCoins = 0;
    Open(9);
    bm = engine().FindFirst<BlocksManager>();
    ql::Object* t = bm->movingTile();
    int tak = Plays(&MusicVibrate::tak);
    DropAt(c.at);
    EXPECT_EQ(BlocksManager::runScore, 1);
    EXPECT_EQ(BlocksManager::runCoins, 0);
    EXPECT_EQ(bm->combo(), 0);
    EXPECT_NEAR(bm->stackBounds().x, 3.19f, 1e-5f);
    ExpectVec(t->localScale(), {3.19f, 0.95f, 3.5f}, "tile");
    ExpectVec(t->localPosition(), {c.at / 2, 0, 0}, "tile");
    EXPECT_EQ(bm->secondaryPosition(), c.at / 2);
    EXPECT_FALSE(bm->isMovingOnX());
    ASSERT_EQ(bm->rubbleInFlight(), 1u);
    ql::Object* piece = Rubble();
    ExpectVec(piece->position(), {c.rubbleX, 0, 0}, "rubble");
    ExpectVec(piece->localScale(), {0.31f, 1, 3.5f}, "rubble");
    EXPECT_EQ(piece->parent(), nullptr);
    EXPECT_EQ(Plays(&MusicVibrate::tak), tak + 1);
    // It falls and tumbles for 2 seconds, then goes back to the pool.
    Frames(50);
    EXPECT_LT(piece->position().y, -2);
    EXPECT_TRUE(piece->activeSelf());
    Frames(52);
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_EQ(bm->rubbleInFlight(), 0u);
  }
}

TEST_F(StackTower, TheOverhangFallsOnTheSideTheTileOvershotWhereverTheTowerStands) {
  DropAt(1.0f);  // the tower now stands at x = 0.5, 2.5 wide
  Frames(130);   // that piece is back in the pool
  Perfect();     // along z
  ASSERT_EQ(bm->rubbleInFlight(), 0u);
  DropAt(0.1f);  // 0.4 short of the tile below, yet right of the axis
  ql::Object* piece = Rubble();
  ASSERT_NE(piece, nullptr);
  EXPECT_NEAR(piece->position().x, 0.1f - 2.1f / 2, 1e-4f) << "under the overhang, not inside the tower";
  EXPECT_NEAR(bm->stackBounds().x, 2.1f, 1e-5f);
  EXPECT_NEAR(bm->lastTilePosition().x, 0.3f, 1e-5f) << "re-centred on the overlap";
}

TEST_F(StackTower, AMissEndsTheRoundAndTheTileFallsWhole) {
  ql::Object* t = bm->movingTile();
  int out = Plays(&MusicVibrate::Out);
  DropAt(3.5f);  // the offset equals the width
  EXPECT_TRUE(bm->gameover);
  EXPECT_EQ(BlocksManager::runScore, 0);
  EXPECT_EQ(Plays(&MusicVibrate::Out), out + 1);
  ExpectVec(t->localScale(), {3.5f, 0.95f, 3.5f}, "keeps its size");
  ExpectVec(t->localPosition(), {3.5f, 0, 0}, "and its place");
  ASSERT_NE(t->Get<ql::Rigidbody3D>(), nullptr);
  EXPECT_FALSE(bm->GAMEPLAYPANNEL->activeSelf());
  EXPECT_TRUE(bm->Revivemenu->activeInHierarchy());
  EXPECT_EQ(Rubble(), nullptr);
  Frames(30);
  EXPECT_LT(t->position().y, -1);
  EXPECT_NEAR(t->localPosition().x, 3.5f, 0.2f) << "it falls beside the tower";
  EXPECT_EQ(Plays(&MusicVibrate::Out), out + 1) << "the game plays Out, GameOver does not";
}

TEST_F(StackTower, AStreakGrowsTheTileFromTheFifthPerfectDropAndACutEndsIt) {
  struct Step {
    float width;  // along the axis just dropped
    int coins;    // the run's coins after it
  } steps[] = {{3.5f, 1}, {3.5f, 2}, {3.5f, 3}, {3.5f, 4}, {3.75f, 8}, {3.75f, 12}, {3.75f, 16}};
  for (const Step& s : steps) {
    bool onX = bm->isMovingOnX();
    Perfect();
    ql::Vec2 b = bm->stackBounds();
    EXPECT_FLOAT_EQ(onX ? b.x : b.y, s.width) << "coins " << s.coins;
    EXPECT_EQ(BlocksManager::runCoins, s.coins);
  }
  EXPECT_EQ(bm->combo(), 7);
  EXPECT_EQ(bm->stackBounds(), ql::Vec2(3.75f, 3.75f)) << "capped at 3.5 before the gain";
  DropAt((bm->isMovingOnX() ? bm->lastTilePosition().x : bm->lastTilePosition().z) + 0.5f);
  EXPECT_EQ(bm->combo(), 0);
  EXPECT_EQ(BlocksManager::runCoins, 16);
  Perfect();
  EXPECT_EQ(BlocksManager::runCoins, 17) << "a fresh streak pays 1";
  EXPECT_EQ(BlocksManager::runScore, 9);
}

// The callout shows at every perfect drop, with the run's count from the second on; a cut
// leaves it to fade and the next run starts again at "Perfect!".
TEST_F(StackTower, PerfectDropsCallOutTheRun) {
  ql::Label* callout = bm->perfecttext.get();
  ASSERT_NE(callout, nullptr);
  auto* animator = callout->object().Get<ql::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_FALSE(animator->isPlaying());
  const char* expected[] = {"Perfect!", "Perfect! \u00D72", "Perfect! \u00D73"};
  for (const char* text : expected) {
    Perfect();
    EXPECT_EQ(callout->text, text);
    EXPECT_TRUE(animator->isPlaying());
    EXPECT_EQ(animator->time(), 0) << "played again from the start";
    Frames(5);
  }
  Frames(60);
  EXPECT_FALSE(animator->isPlaying());
  DropAt((bm->isMovingOnX() ? bm->lastTilePosition().x : bm->lastTilePosition().z) + 0.5f);
  EXPECT_EQ(callout->text, "Perfect! \u00D73") << "a cut calls nothing out";
  EXPECT_FALSE(animator->isPlaying());
  Perfect();
  EXPECT_EQ(callout->text, "Perfect!");
}

TEST_F(StackTower, TheGradientClimbsWithTheHeight) {
  const ql::Color8 a{0, 0, 0, 255}, d{0, 0, 255, 255}, none{0, 0, 0, 0};
  bm->gameColors = {ql::Color{0, 0, 0, 1}, ql::Color{1, 0, 0, 1}, ql::Color{0, 1, 0, 1}, ql::Color{0, 0, 1, 1}};
  struct Case {
    int32_t height;
    ql::Color8 colour;
  } cases[] = {
      {0, a},
      {1, {191, 0, 0, 255}},    // 75% of the way from a to b
      {2, {139, 115, 0, 255}},  // 45% from b to c
      {3, {0, 246, 8, 255}},    // 3% from c to d
      {6, {0, 124, 130, 255}},  // the top of the wave: 51% from c to d, so d never shows
      {13, a},
      {25, a},  // sin below 0
      {26, {166, 0, 0, 255}},
  };
  for (const Case& k : cases) EXPECT_EQ(bm->ColourAt(k.height), k.colour) << "height " << k.height;
  // Every 8-bit value survives the trip through floats and back.
  for (int v = 0; v < 256; ++v) {
    auto u = static_cast<uint8_t>(v);
    ql::Color8 x{u, u, u, u};
    EXPECT_EQ(BlocksManager::Lerp4(x, d, d, d, -1), x) << v;
    EXPECT_EQ(BlocksManager::Lerp4(none, none, none, x, 2), x) << v;
  }
}

TEST_F(StackTower, SpawnedTilesTakeThePreviousHeightsColourAndRubbleItsOwn) {
  std::vector<ql::Color8> spawned;
  for (int k = 1; k <= 4; ++k) {
    Perfect();
    spawned.push_back(Colour(*bm->movingTile()));
  }
  EXPECT_EQ(spawned[0], bm->ColourAt(0)) << "the tile spawned after the first drop";
  EXPECT_EQ(spawned[1], bm->ColourAt(1));
  EXPECT_EQ(spawned[3], bm->ColourAt(3));
  EXPECT_NE(spawned[1], spawned[0]);
  DropAt((bm->isMovingOnX() ? bm->lastTilePosition().x : bm->lastTilePosition().z) + 0.5f);  // at height 4
  ASSERT_NE(Rubble(), nullptr);
  EXPECT_EQ(Colour(*Rubble()), bm->ColourAt(4));
}

TEST_F(StackTower, TheRingHandsBackTheTileOfDropKAfterDropKPlusNMinusOne) {
  const size_t n = bm->tileCount();
  std::vector<ql::Object*> placed;  // placed[k - 1]: the tile dropped at drop k
  for (size_t k = 1; k <= n + 3; ++k) {
    placed.push_back(bm->movingTile());
    Perfect();
    if (k >= n) {
      EXPECT_EQ(bm->movingTile(), placed[k - n]) << "after drop " << k;
    }
  }
  EXPECT_EQ(placed[1], bm->tile(n - 2)) << "the scene's tiles come first, from the bottom";
  // A reused tile is lifted to the top, at the width of the tower.
  Frames(1);
  ql::Object* t = bm->movingTile();
  EXPECT_EQ(t->localPosition().y, static_cast<float>(bm->scoreCount()));
  ExpectVec(t->localScale(), {bm->stackBounds().x, 0.95f, bm->stackBounds().y}, "reused");
}

TEST_F(StackTower, TheTowerSinksOneTileADropAlsoAfterTheRoundEnds) {
  Perfect();
  Perfect();
  ExpectVec(bm->desiredPosition(), {0, -1, 0}, "after the second drop");
  float y = bm->object().position().y;
  Frames(1);
  EXPECT_NEAR(bm->object().position().y, y + (-1 - y) * kStep * BlocksManager::STACK_MOVING_SPEED, 1e-5f);
  DropAt(9);  // a miss
  ASSERT_TRUE(bm->gameover);
  Frames(120);
  EXPECT_NEAR(bm->object().position().y, -1, 1e-3f);
  EXPECT_EQ(bm->object().position().x, 0);
  EXPECT_EQ(bm->object().position().z, 0);
  // The next tile swings at the height of the count: the tower's top stays at world height 0.
  EXPECT_NEAR(bm->tile(bm->tileCount() - 2)->position().y, 0, 1e-3f);
}

TEST_F(StackTower, FallingPiecesDrawBehindOrInFrontOfTheTowerAndTilesByLevel) {
  auto order = [](const ql::Object* o) { return o->Get<ql::MeshRenderer>()->sortingOrder; };
  EXPECT_EQ(order(bm->tile(0)), -2);
  Perfect();
  ql::Object* top = bm->tile(bm->tileCount() - 1);
  EXPECT_EQ(order(top), 0);
  EXPECT_EQ(order(bm->movingTile()), 2);
  // The camera looks along +x and +z: an overhang on the far side hides behind the tiles at its
  // height, one on the near side draws over them.
  DropAt(0.5f);  // along z, far side
  ASSERT_NE(Rubble(), nullptr);
  EXPECT_LT(order(Rubble()), order(bm->tile(bm->tileCount() - 2)));
  EXPECT_GT(order(Rubble()), order(top));
  Frames(130);
  DropAt(-0.6f);  // along x, near side
  EXPECT_EQ(order(Rubble()), BlocksManager::kInFrontOrder);
}

// Data the rules do not allow: a root without tiles does nothing on a tap; a gradient of fewer than
// four colours blends towards transparent black.
TEST_F(StackTower, AnEmptyRingAndAShortGradientAreHarmless) {
  ql::Object& bare = engine().CreateObject("Bare");
  auto& empty = bare.Add<BlocksManager>();
  Frames(2);
  EXPECT_EQ(empty.tileCount(), 0u);
  EXPECT_EQ(empty.movingTile(), nullptr);
  empty.gameplay();
  empty.SpawnTile();
  Frames(2);
  EXPECT_FALSE(empty.gameover);
  EXPECT_EQ(BlocksManager::runScore, 0);

  bm->gameColors = {ql::Color{1, 1, 1, 1}};
  EXPECT_EQ(bm->ColourAt(0), (ql::Color8{255, 255, 255, 255}));
  EXPECT_EQ(bm->ColourAt(2), (ql::Color8{0, 0, 0, 0})) << "between two missing colours";
}

}  // namespace
}  // namespace quillop::test
