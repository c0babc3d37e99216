// The Two cars round: the drops and their timing, the falling objects' speeds, game over, the
// revival, the score and the best.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "games/twocars/twocars.h"
#include "platform/render/particle_system.h"
#include "shell/game_manager.h"
#include "shell/music_vibrate.h"

namespace quillop::test {
namespace {

// Opens the Two cars scene and gives the tests its controller and both cars. Drop times are
// measured from `start`, so a test that starts or revives the round without Start() has to set
// `start` itself before it calls RunNotingDrops().
class TwocarsRound : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open(11);
    round = engine().FindFirst<Twocarobstspowner>();
    ASSERT_NE(round, nullptr);
    std::vector<TwoCars*> cars;
    engine().ForEachOfType(typeid(TwoCars), [&](ql::Behaviour& b) { cars.push_back(static_cast<TwoCars*>(&b)); });
    ASSERT_EQ(cars.size(), 2u);
    // The engine's order of the two cars is not relied on: `lcar` tells which is which.
    left = cars[0]->lcar ? cars[0] : cars[1];
    right = cars[0]->lcar ? cars[1] : cars[0];
    ASSERT_TRUE(left->lcar);
    ASSERT_FALSE(right->lcar);
  }

  struct Drop {
    double at;
    float x;
    std::string name;
  };
  // Runs frames, noting every object that appeared (still exactly at the drop height) and when.
  std::vector<Drop> RunNotingDrops(int frames) {
    std::vector<Drop> drops;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      engine().ForEachOfType(typeid(carobstacle), [&](ql::Behaviour& b) {
        // The exact comparison counts each drop once. A new object is still at the drop height at
        // the end of the frame that made it, and its next frame moves it down, if only by 0.01 x
        // 0.02 = 0.0002 units.
        if (b.object().position().y == Twocarobstspowner::kDropHeight)
          drops.push_back({engine().time().time - start, b.object().position().x, b.object().name()});
      });
    }
    return drops;
  }
  void Start() {
    round->TapToStart();
    start = engine().time().time;
  }
  // Coins and obstacles alike carry this component, so both are returned, including those a test
  // has placed itself.
  std::vector<carobstacle*> Falling() {
    std::vector<carobstacle*> out;
    engine().ForEachOfType(typeid(carobstacle),
                           [&](ql::Behaviour& b) { out.push_back(static_cast<carobstacle*>(&b)); });
    return out;
  }
  // Puts an object of the named template a little above the left car, out of the drops' way.
  ql::Object& Place(const char* name, float above = 0.5f) {
    ql::Vec3 car = left->object().position();
    return engine().Instantiate(*Template(name), {car.x, car.y + above, 0});
  }
  // The argument names a member of MusicVibrate, such as &MusicVibrate::coin. Tests compare the
  // count with an earlier one, because it need not start at 0.
  int Plays(ql::Ref<ql::AudioPlayer> MusicVibrate::*player) { return (MusicVibrate::Instance->*player)->playCount(); }

  Twocarobstspowner* round = nullptr;
  TwoCars* left = nullptr;
  TwoCars* right = nullptr;
  double start = 0;
};

TEST_F(TwocarsRound, WaitsWithoutScoreOrDropsUntilTheStart) {
  EXPECT_TRUE(round->gameover);
  Frames(200);
  EXPECT_EQ(round->score, 0);
  EXPECT_TRUE(Falling().empty());
  EXPECT_EQ(round->bestLabel->text, "0");
}

TEST_F(TwocarsRound, DropsAlternateFromTheRightAtTheirTimes) {
  round->startwait = 1;
  round->spownwait = 0.5f;
  Start();
  // Drops fall due at 1, 1.5, 2, 2.5 and 3 s; the sixth, at 3.5 s, lies beyond the run.
  std::vector<Drop> drops = RunNotingDrops(160);  // 3.2 s
  ASSERT_EQ(drops.size(), 5u);
  for (size_t i = 0; i < drops.size(); ++i) {
    SCOPED_TRACE(i);
    // A wait can only end on a frame, so a drop may be noted up to one frame away from its nominal
    // time.
    EXPECT_NEAR(drops[i].at, 1.0 + 0.5 * static_cast<double>(i), kStep * 1.01);
    float x = drops[i].x;
    EXPECT_TRUE(std::abs(x) == 0.5f || std::abs(x) == 1.5f) << x;
    EXPECT_EQ(x > 0, i % 2 == 0) << "right half first, then in turn";
  }
}

TEST_F(TwocarsRound, DropsUseEveryLaneAndTemplateOfTheirHalf) {
  round->startwait = 0;
  // One frame's wait leaves room for about a hundred drops in the 100 frames below, some fifty a
  // side, to cover the four pairs of lane and kind on each half.
  round->spownwait = 0.02f;
  Start();
  std::set<std::pair<float, std::string>> seen;
  for (const Drop& d : RunNotingDrops(100)) {
    seen.emplace(d.x, d.name);
    EXPECT_EQ(d.x < 0, d.name.find("blue") != std::string::npos) << d.name << " at " << d.x;
  }
  for (float lane : {0.5f, 1.5f})
    for (const char* colour : {"blue", "orange"})
      for (const char* kind : {"block", "coin"}) {
        // Blue belongs to the left half, where x is negative, and orange to the right. Two lanes,
        // two colours and two kinds make eight combinations, and each has to turn up.
        float x = colour[0] == 'b' ? -lane : lane;
        EXPECT_EQ(seen.count({x, std::string("twocars_") + colour + "_" + kind}), 1u) << colour << kind << x;
      }
}

TEST_F(TwocarsRound, AFallingObjectCreepsFirstThenCruisesAndGoesBelowMinusFive) {
  round->startwait = 100;
  // The round has to be running here: while it is over, falling objects take the rush speed
  // instead of their own. At x 3 the block is also clear of the cars, whose outer lanes are at
  // 1.5.
  Start();
  ql::Object& o = engine().Instantiate(*Template("twocars_blue_block"), {3, 5, 0});
  auto* fall = o.Get<carobstacle>();
  EXPECT_EQ(fall->speed, carobstacle::kFirstSpeed);
  EXPECT_GE(fall->value(), 2.5f);
  EXPECT_LE(fall->value(), 3.0f);
  Frames(1);  // made between frames: this frame moves it at 0.01
  EXPECT_FLOAT_EQ(o.position().y, 5 - 0.01f * kStep);
  EXPECT_EQ(fall->speed, fall->value());
  // At speed 3 exactly: y = 5 - 0.0002 - 0.06 k, below -5 after 167 more frames (3.34 s).
  ql::ObjectRef ref = &o;
  for (int k = 1; k <= 166; ++k) {
    // Set again before each frame, as the object puts its own random value back. After 166 of
    // these frames y is 5 - 0.0002 - 9.96 = -4.9602, still above the limit; one more makes it
    // -5.0202.
    fall->speed = 3;
    Frames(1);
    ASSERT_TRUE(ref) << k;
  }
  fall->speed = 3;
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(TwocarsRound, AnObstacleEndsTheRoundOnceObjectsRushAndDropsStop) {
  round->startwait = 0.5f;
  round->spownwait = 0.5f;
  Start();
  Frames(60);
  ASSERT_FALSE(Falling().empty());
  int out = Plays(&MusicVibrate::Out);
  Place("twocars_blue_block");
  // Running on well past the hit lets a second game over show up as an extra sound in the count
  // below.
  Frames(30);
  ASSERT_TRUE(round->gameover);
  EXPECT_EQ(Plays(&MusicVibrate::Out), out + 1);
  EXPECT_TRUE(round->Revivemenu->activeInHierarchy());
  for (carobstacle* f : Falling()) EXPECT_EQ(f->speed, carobstacle::kRushSpeed);
  float scoreAtHit = round->score;
  // Three seconds would hold six drops at this `spownwait`, so an empty list means that the
  // spawning has stopped.
  EXPECT_TRUE(RunNotingDrops(150).empty());
  EXPECT_TRUE(Falling().empty()) << "everything left the screen within about a second";
  EXPECT_EQ(round->score, scoreAtHit);
}

TEST_F(TwocarsRound, ContinueResumesCruisingAndDropsAfterStartwaitFromTheRight) {
  round->startwait = 1;
  round->spownwait = 0.5f;
  Start();
  Frames(60);
  Place("twocars_blue_block");
  Frames(2);
  ASSERT_TRUE(round->gameover);
  // This lane is beside the right car, which rests in the outer one, so the coin falls past and
  // the coin count must not change. From this height it is also still above -5 after the 1.6 s
  // that follow the revival, which keeps `fall` valid.
  ql::Object& high = engine().Instantiate(*Template("twocars_orange_coin"), {0.5f, 4, 0});
  Frames(3);
  auto* fall = high.Get<carobstacle>();
  EXPECT_EQ(fall->speed, carobstacle::kRushSpeed);
  int32_t coins = round->coin;
  round->Continue();
  // Drop times now count from the revival: the 80 frames cover 1.6 s, with drops due at 1 and 1.5
  // s.
  start = engine().time().time;
  EXPECT_FALSE(round->gameover);
  EXPECT_FALSE(round->showrevivemenu);
  EXPECT_FALSE(round->Revivemenu->activeInHierarchy());
  std::vector<Drop> drops = RunNotingDrops(80);
  EXPECT_EQ(fall->speed, fall->value()) << "back to its own speed";
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_NEAR(drops[0].at, 1.0, kStep * 1.01);
  EXPECT_GT(drops[0].x, 0);
  EXPECT_LT(drops[1].x, 0);
  EXPECT_EQ(round->coin, coins);
}

TEST_F(TwocarsRound, ASecondGameOverAfterTheRevivalShowsTheSummary) {
  Start();
  Place("twocars_blue_block");
  Frames(2);
  ASSERT_TRUE(round->Revivemenu->activeInHierarchy());
  round->Continue();
  Frames(60);  // the old block has fallen past
  Place("twocars_blue_block");
  Frames(2);
  EXPECT_TRUE(round->gameover);
  EXPECT_FALSE(round->Revivemenu->activeInHierarchy());
  EXPECT_TRUE(round->gameovermenu->activeInHierarchy());
}

TEST_F(TwocarsRound, StartingTwiceKeepsOneSpawningRoutine) {
  round->startwait = 0.2f;
  round->spownwait = 0.4f;
  Start();
  Frames(5);
  // This comes 0.1 s after the first start, before any drop. Had the first routine gone on, its
  // drops would show up at 0.1 and 0.5 s on the new clock, beside the two expected.
  round->TapToStart();
  start = engine().time().time;
  std::vector<Drop> drops = RunNotingDrops(45);  // 0.9 s: drops at 0.2 and 0.6 only
  EXPECT_EQ(drops.size(), 2u);
}

TEST_F(TwocarsRound, CoinsCountWhileTheOfferIsOpenAndBurstWhereTheyWere) {
  Start();
  Place("twocars_blue_block");
  Frames(2);
  ASSERT_TRUE(round->Revivemenu->activeInHierarchy());
  int coinSound = Plays(&MusicVibrate::coin);
  ql::Object& coin = Place("twocars_blue_coin", 0.1f);
  // Read before the frame runs, because the coin is taken during it. The tolerance of 0.2 below
  // allows for what it falls in that frame.
  ql::Vec3 at = coin.position();
  Frames(1);
  EXPECT_EQ(round->coin, 1);
  EXPECT_EQ(Plays(&MusicVibrate::coin), coinSound + 1);
  EXPECT_TRUE(round->Revivemenu->activeInHierarchy());
  // The crash's burst is still in the air beside the coin's.
  ql::Object* burst = engine().FindByName("twocars_burst_blue");
  ASSERT_NE(burst, nullptr);
  ASSERT_NE(burst->Get<ql::ParticleSystem>(), nullptr);
  EXPECT_NE(engine().FindByName("twocars_crash"), nullptr);
  EXPECT_NEAR(burst->position().y, at.y, 0.2f);
  EXPECT_EQ(round->pointbreak.get(), nullptr) << "the controller's own burst is left as it was";
}

TEST_F(TwocarsRound, ScoreIsHalfAPointASecondAndTheBestIsStoredWhole) {
  prefs().SetInt("Twocarbest", 1);
  Open(11);
  // Only `round` is looked up again. `left` and `right` still point to the first scene's cars, so
  // Place(), which reads `left`, has no use in this test.
  round = engine().FindFirst<Twocarobstspowner>();
  round->startwait = 100;  // nothing falls
  EXPECT_EQ(round->best, 1);
  EXPECT_EQ(round->bestLabel->text, "1");
  Start();
  Frames(150);  // 3 s
  // 3 s at half a point a second make 1.5: the label and the stored best show the whole part, 1,
  // while `best` follows the exact score.
  EXPECT_NEAR(round->score, 1.5f, 1e-3f);
  EXPECT_EQ(round->scoreLabel->text, "1");
  EXPECT_EQ(prefs().GetInt("Twocarbest"), 1);
  EXPECT_NEAR(round->best, round->score, 1e-6f);
  // 202 frames are 4.04 s, or 2.02 points: just far enough past 2 that rounding in the sum cannot
  // hold the score below it.
  Frames(52);
  EXPECT_EQ(prefs().GetInt("Twocarbest"), 2);
  EXPECT_EQ(round->scoreLabel->text, "2");
}

}  // namespace
}  // namespace quillop::test
