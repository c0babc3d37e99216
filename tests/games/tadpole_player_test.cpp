// The tadpole: steering and the pond's bounds, the time score and its record, points taken by
// the head or broken by the tail, the fatal tags, the start and the revival.
#include "tadpole_fixture.h"

#include "platform/prefs/prefs_store.h"

namespace quillop::test {
namespace {

using TadpolePlayer = TadpoleScene;

TEST_F(TadpolePlayer, WaitsForTheFirstDragThenStartsTheHazards) {
  EXPECT_TRUE(tad->gameover);
  Frames(30);
  EXPECT_EQ(tad->score, 0);
  EXPECT_EQ(Count<Horiobst>() + Count<vertobst>(), 0u);
  // A press without motion is not a drag.
  PressFrame();
  Release();
  EXPECT_TRUE(tad->gameover);
  // Press and motion go into separate frames, so that the finger is already down when it moves.
  input().QueueDown(kPlayPixel);
  Frames(1);
  input().QueueMove(kPlayPixel + ql::Vec2{20, 30});
  Frames(1);
  EXPECT_FALSE(tad->gameover);
  EXPECT_EQ(tad->bestLabel->object().Get<ql::CanvasGroup>()->alpha, 0);
  EXPECT_EQ(Count<Horiobst>(), 1u);
  EXPECT_EQ(Count<vertobst>(), 1u);
  Seconds(0.2f);
  EXPECT_EQ(Tagged("Scored"), 1u);  // the first point, 0.1 s after the start
}

TEST_F(TadpolePlayer, StaysInThePondAtZAndFollowsThePointerWhateverTheRoundState) {
  struct Case {
    ql::Vec3 pointer, expected;
  };
  // Each pointer lies outside the pond on both axes, so each case ends in a different corner: the
  // bounds are 2.4 either way in x and 6 in y.
  const Case cases[] = {{{-9, 20, 0}, {-2.4f, 6, 0}},
                        {{9, -20, 0}, {2.4f, -6, 0}},
                        {{9, 20, 0}, {2.4f, 6, 0}},
                        {{-9, -20, 0}, {-2.4f, -6, 0}}};
  for (bool over : {true, false}) {
    tad->gameover = over;
    for (const Case& c : cases) {
      tad->object().SetPosition({0, 0, 3});
      PointAt(c.pointer);
      Frames(1);
      EXPECT_EQ(tad->object().position().z, 0);
      // A corner is about 6.5 units from the centre (2.4 across, 6 up), so four seconds are enough
      // at 1.7 units a second or more. The comparison is exact: the tadpole has to land on the
      // bound, not just draw near it.
      Seconds(4);
      EXPECT_EQ(tad->object().position(), c.expected) << "over " << over;
    }
  }
}

TEST_F(TadpolePlayer, SwimsAtMostSpeedTimesFrameTime) {
  tad->speed = 4;
  tad->object().SetPosition({0, 0, 0});
  PointAt({1, 0, 0});
  Frames(1);
  // A frame is 0.02 s, so speed 4 allows 4 x 0.02 = 0.08 units.
  EXPECT_NEAR(tad->object().position().x, 0.08f, 1e-4f);
  EXPECT_NEAR(tad->object().position().y, 0, 1e-4f);
  // The pointer still rests at (1, 0), now nearer than the 0.08 units a frame allows, so the step
  // must end there without passing it.
  tad->object().SetPosition({1, 0.05f, 0});
  Frames(1);
  EXPECT_NEAR(tad->object().position().x, 1, 1e-4f);  // 0.05 away: reached in the frame
  EXPECT_NEAR(tad->object().position().y, 0, 1e-4f);
}

TEST_F(TadpolePlayer, ScoresHalfAPointASecondAndKeepsTheWholeRecord) {
  // The record is stored before the scene opens because the new tadpole must show it at once.
  // `tad` is then looked up again, as it still points into the earlier scene.
  prefs().SetInt("TadBest", 7);
  Open(10);
  tad = engine().FindFirst<Tadpole>();
  EXPECT_EQ(tad->best, 7);
  EXPECT_EQ(tad->bestLabel->text, "7");
  RunBare();
  Seconds(10);
  EXPECT_EQ(tad->scoreLabel->text, "5");
  // 14.5 s at half a point a second make 7.25: `best` keeps the fraction, the stored record stays
  // at 7. It becomes 8 only after 16.1 s, at 8.05.
  Seconds(4.5f);  // past 7, short of 8
  EXPECT_GT(tad->best, 7);
  EXPECT_EQ(prefs().GetInt("TadBest"), 7);
  Seconds(1.6f);
  EXPECT_EQ(prefs().GetInt("TadBest"), 8);
  tad->gameover = true;
  float frozen = tad->score;
  Seconds(1);
  EXPECT_EQ(tad->score, frozen);
}

TEST_F(TadpolePlayer, APointTakenPaysOneCoinAndANewPointComesATenthLater) {
  RunBare();
  Hold({0, 0, 0});
  Frames(1);
  int coinSound = Plays(&MusicVibrate::coin);
  Place("tadpole_point", {0, 0, 0});
  Frames(2);
  EXPECT_EQ(tad->coin, 1);
  EXPECT_EQ(Plays(&MusicVibrate::coin), coinSound + 1);
  EXPECT_EQ(Tagged("Scored"), 0u);
  Seconds(0.1f);
  EXPECT_EQ(Tagged("Scored"), 1u);
  // The longer wait shows that a taken point brings one replacement, not a repeating series.
  Seconds(3);
  EXPECT_EQ(Tagged("Scored"), 1u);
  EXPECT_EQ(tad->coin, 1);
}

TEST_F(TadpolePlayer, TheTailBreaksAPointWithoutPaying) {
  ql::Object* tail = &engine().FindFirst<TadPoleLine>()->object();
  for (bool running : {true, false}) {
    SCOPED_TRACE(running ? "running" : "over");
    tad->gameover = !running;
    Hold({0, 0, 0});
    Frames(1);
    int tak = Plays(&MusicVibrate::tak);
    // The place is given in the tail's own space, so the point lands on the tail however the body
    // is turned.
    Place("tadpole_point", tail->TransformPoint({0, -0.55f, 0}));
    Frames(2);
    EXPECT_EQ(tad->coin, 0);
    EXPECT_EQ(Plays(&MusicVibrate::tak), tak + 1);
    EXPECT_EQ(Tagged("Scored"), 0u);
    EXPECT_NE(engine().FindByName("tadpole_point_break"), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(Tagged("Scored"), running ? 1u : 0u);  // a new point only while the round runs
    // The running pass leaves its replacement point behind; unless it goes, the pass with the
    // round over would count it and miss its expected 0.
    if (ql::Object* p = engine().FindWithTag("Scored")) engine().Destroy(*p);
    Frames(1);
  }
}

TEST_F(TadpolePlayer, BarsFollowersAndShootersEndTheRoundAndLeaveADeathEffectFor2s) {
  for (const char* hazard : {"tadpole_bar_h", "tadpole_follower", "tadpole_shooter"}) {
    SCOPED_TRACE(hazard);
    Open(10);
    tad = engine().FindFirst<Tadpole>();
    RunBare();
    Hold({0, 0, 0});
    Frames(1);
    int out = Plays(&MusicVibrate::Out);
    Place(hazard, {0, 0, 0});
    Frames(2);
    EXPECT_TRUE(tad->gameover);
    EXPECT_TRUE(tad->Revivemenu->activeInHierarchy());
    EXPECT_EQ(Plays(&MusicVibrate::Out), out + 1);
    EXPECT_EQ(Count<TadDeathEffect>(), 1u);
    // With the two frames above this is 1.94 s after placing the hazard, and the next wait makes
    // it 2.14 s, so the two checks bracket the effect's 2 s.
    Seconds(1.9f);
    EXPECT_EQ(Count<TadDeathEffect>(), 1u);
    Seconds(0.2f);
    EXPECT_EQ(Count<TadDeathEffect>(), 0u);
  }
}

TEST_F(TadpolePlayer, AHitWhileOverPlacesAnotherEffectButPlaysNoSound) {
  RunBare();
  Hold({0, 0, 0});
  Frames(1);
  Place("tadpole_follower", {0, 0, 0});
  Frames(2);
  int out = Plays(&MusicVibrate::Out);
  Place("tadpole_follower", {0, 0, 0});
  Frames(2);
  EXPECT_EQ(Count<TadDeathEffect>(), 2u);
  EXPECT_EQ(Plays(&MusicVibrate::Out), out);
  EXPECT_TRUE(tad->Revivemenu->activeInHierarchy());
}

TEST_F(TadpolePlayer, ContinueSendsExactlyOneFreshBarOfEachKindAndTheCyclesAgain) {
  // Bars of each kind on the pond at the revival: the one still crossing, none (it reached its
  // turning line while the round was over), or two (one of them goes).
  for (size_t before : {1u, 0u, 2u}) {
    SCOPED_TRACE(before);
    Open(10);
    tad = engine().FindFirst<Tadpole>();
    spawner = tadobstspawner::instance;
    Hold({0, -5, 0});
    Untouchable();
    tad->dragtostart();
    Frames(1);
    // Starting the round sends bars of its own. They are cleared so that exactly `before` of each
    // kind are on the pond.
    for (Horiobst* b : All<Horiobst>()) b->destroy();
    for (vertobst* b : All<vertobst>()) b->destroy();
    for (size_t i = 0; i < before; ++i) {
      spawner->SpawnHorizontal();
      spawner->SpawnVerticle();
    }
    Frames(1);
    // The tadpole's collider is off, so no hazard can end this round: the test calls the game over
    // and sets the flag itself.
    tad->GameOver();
    tad->gameover = true;
    Seconds(1);
    ASSERT_EQ(Count<Horiobst>(), before);
    ASSERT_EQ(Tagged("Scored"), 0u);  // the game over stopped the first point's routine
    tad->Continue();
    Frames(1);
    EXPECT_FALSE(tad->gameover);
    EXPECT_FALSE(tad->showrevivemenu);
    EXPECT_FALSE(tad->Revivemenu->activeInHierarchy());
    // The revival takes away one old bar if there is one and sends one new: 1 - 1 + 1 = 1, 0 + 1 =
    // 1 and 2 - 1 + 1 = 2.
    size_t expected = before == 2 ? 2 : 1;
    EXPECT_EQ(Count<Horiobst>(), expected);
    EXPECT_EQ(Count<vertobst>(), expected);
    Seconds(0.2f);
    EXPECT_EQ(Tagged("Scored"), 1u);
    Seconds(10);
    EXPECT_GE(Count<tadenemy>(), 1u);  // the follower cycle runs again
  }
}

TEST_F(TadpolePlayer, TheSecondGameOverAfterARevivalShowsTheSummary) {
  RunBare();
  Hold({0, 0, 0});
  Place("tadpole_follower", {0, 0, 0});
  Frames(2);
  ASSERT_TRUE(tad->Revivemenu->activeInHierarchy());
  tad->Continue();
  // The follower that ended the first round is still on the tadpole. It goes before another frame
  // runs, leaving the bar placed below to cause the second game over.
  engine().Destroy(*engine().FindWithTag("Enemy"));
  Frames(1);
  Place("tadpole_bar_v", {0, 0, 0});
  Frames(2);
  EXPECT_TRUE(tad->gameover);
  EXPECT_FALSE(tad->Revivemenu->activeInHierarchy());
  EXPECT_TRUE(tad->gameovermenu->activeInHierarchy());
}

}  // namespace
}  // namespace quillop::test
