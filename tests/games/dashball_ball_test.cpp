// The dash ball: inert until the strip is ready, taps alternating +z and -z, the 2-second score
// clock, running off an end, obstacle contacts, coins and the revival.
#include <algorithm>

#include "dashball_fixture.h"

namespace quillop::test {
namespace {

// Adds a forced obstacle hit to the scene 5 fixture. The block appears right on the ball, so one
// frame is enough for the contact, wherever the ball has moved to.
class DashballBall : public DashballTest {
 protected:
  void HitByBlock() {
    Place("dashball_block", BallAt());
    Frames(1);
  }
};

TEST_F(DashballBall, TapsDoNothingUntilTheStripIsReadyThenAlternateForwardAndBack) {
  // Clearing the field and stopping the spawner keeps a stray obstacle from ending the round while
  // the ball's motion is measured.
  QuietField();
  const int taps = Plays(&MusicVibrate::tap);
  Tap();
  Frames(20);
  EXPECT_FALSE(ball->directionreturn());
  EXPECT_EQ(ball->direction(), ql::Vec3());
  EXPECT_EQ(BallAt(), ql::Vec3());
  EXPECT_EQ(Plays(&MusicVibrate::tap), taps);
  EXPECT_EQ(ball->score, 0);
  EXPECT_EQ(ball->bestLabel->object().Get<ql::CanvasGroup>()->alpha, 1);
  UntilReady();
  Frames(1);
  EXPECT_EQ(ball->bestLabel->object().Get<ql::CanvasGroup>()->alpha, 0);

  PressFrame();  // moves in the frame of the tap
  EXPECT_EQ(ball->direction(), ql::Vec3(0, 0, 1));
  EXPECT_EQ(Plays(&MusicVibrate::tap), taps + 1);
  Frames(9);
  // The press frame already moved the ball, so nine more make ten steps at speed 7.
  EXPECT_NEAR(BallAt().z, 10 * 7 * kStep, 1e-4f);
  Release();
  PressFrame();
  EXPECT_EQ(ball->direction(), ql::Vec3(0, 0, -1));
  // Read after the turning frame, so the next check counts just the five frames that follow.
  float z = BallAt().z;
  Frames(5);
  EXPECT_NEAR(BallAt().z, z - 5 * 7 * kStep, 1e-4f);
  EXPECT_EQ(BallAt().x, 0);
  EXPECT_EQ(BallAt().y, 0);
}

TEST_F(DashballBall, TheScoreClockBeatsEveryTwoSecondsFromTheSceneStartAndKeepsTheBest) {
  QuietField();
  std::vector<float> beats;
  int32_t last = ball->score;
  // Stopping at 6.5 leaves room for the beats near 2, 4 and 6 seconds but not for the one at 8.
  while (engine().time().sceneTime < 6.5) {
    Frames(1);
    if (ball->score != last) beats.push_back(static_cast<float>(engine().time().sceneTime));
    last = ball->score;
  }
  ASSERT_EQ(beats.size(), 3u);  // the scene-start check came before the strip was ready
  // The first beat may fall between 1.999 and 2.041, about one frame either side of 2.02, because
  // a change is noticed only after a whole frame.
  for (size_t i = 0; i < beats.size(); ++i) EXPECT_NEAR(beats[i], 2.0f * static_cast<float>(i + 1) + 0.02f, 0.021f);
  EXPECT_EQ(ball->score, 3);
  EXPECT_EQ(ball->scoreLabel->text, "3");
  EXPECT_EQ(ball->best, 3);
  EXPECT_EQ(prefs().GetInt("Dashbest"), 3);
}

TEST_F(DashballBall, AStoredBestAboveTheScoreIsKept) {
  prefs().SetInt("Dashbest", 12);
  Open(5);
  // The handles from SetUp point into the scene that Open replaced.
  Grab();
  EXPECT_EQ(ball->best, 12);
  EXPECT_EQ(ball->bestLabel->text, "12");
  ball->Addscore(5);
  EXPECT_EQ(prefs().GetInt("Dashbest"), 12);
  // Addscore adds to the running score: 5 + 8 = 13 passes the stored 12, whereas 5 alone did not.
  ball->Addscore(8);
  EXPECT_EQ(prefs().GetInt("Dashbest"), 13);
  EXPECT_EQ(ball->scoreLabel->text, "13");
}

// Taps before the run: 1 sends the ball off the +z end, 2 off the -z end.
class DashballEnds : public DashballBall, public ::testing::WithParamInterface<int> {};

TEST_P(DashballEnds, RunningOffAnEndDropsTheBallAtTwentyWithoutTheOutSound) {
  QuietField();
  UntilReady();
  const int out = Plays(&MusicVibrate::Out), vibrations = Vibrations();
  for (int i = 0; i < GetParam(); ++i) Tap();
  // Multiplying by the sign lets one set of comparisons serve both ends: z = -5.6 times -1 is 5.6,
  // past the 5.5 limit.
  const float side = GetParam() == 1 ? 1.0f : -1.0f;
  float z = BallAt().z;
  while (!ball->gameover) {
    // Keeps the position from before the latest frame, so that after the loop `z` and BallAt() lie
    // on either side of the crossing.
    z = BallAt().z;
    Frames(1);
    // Ends the loop with a failure if the round does not finish, instead of running forever.
    ASSERT_LT(engine().time().sceneTime, 5.0);
  }
  // The frame that carried the centre past the end of the strip (z = 5.5) ended the round.
  EXPECT_LE(z * side, 5.5f);
  EXPECT_GT(BallAt().z * side, 5.5f);
  EXPECT_EQ(ball->speed, dashball::kFallSpeed);
  EXPECT_EQ(ball->direction(), ql::Vec3(0, -1, 0));
  EXPECT_TRUE(ball->touchdisable);
  EXPECT_EQ(Plays(&MusicVibrate::Out), out);
  EXPECT_EQ(Vibrations(), vibrations + 1);
  EXPECT_TRUE(ball->Revivemenu->activeInHierarchy());
  float y = BallAt().y;
  Tap();
  // Tap spends two frames, one for the press and one for the release, so the ball falls two steps
  // at speed 20 while the tap itself is ignored.
  EXPECT_NEAR(BallAt().y, y - 2 * 20 * kStep, 1e-4f);
  EXPECT_EQ(ball->direction(), ql::Vec3(0, -1, 0));
}

INSTANTIATE_TEST_SUITE_P(Dashball, DashballEnds, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Forward" : "Back"; });

TEST_F(DashballBall, AnObstacleSoundsOutAndSendsTheBallTowardMinusXAndEachHitCallsGameOver) {
  QuietField();
  UntilReady();
  // Gives the ball a +z motion first, so the check on direction proves that the hit replaces it
  // and does not merely start a resting ball.
  Tap();
  const int out = Plays(&MusicVibrate::Out), vibrations = Vibrations();
  HitByBlock();
  EXPECT_TRUE(ball->gameover);
  EXPECT_TRUE(ball->touchdisable);
  EXPECT_EQ(ball->direction(), ql::Vec3(-1, 0, 0));
  EXPECT_EQ(Plays(&MusicVibrate::Out), out + 1);
  EXPECT_EQ(Vibrations(), vibrations + 1);
  EXPECT_TRUE(ball->Revivemenu->activeInHierarchy());
  const auto& lines = engine().log().lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "dashball: the ball hit 'dashball_block'"), lines.end());
  ql::Vec3 at = BallAt();
  Frames(5);
  // The speed is still 7 after a hit; only running off an end switches to the fall speed.
  EXPECT_NEAR(BallAt().x, at.x - 5 * 7 * kStep, 1e-4f);
  EXPECT_EQ(BallAt().z, at.z);
  // Another hit during the game over: GameOver again, silently.
  HitByBlock();
  EXPECT_EQ(Plays(&MusicVibrate::Out), out + 1);
  EXPECT_EQ(Vibrations(), vibrations + 2);
  EXPECT_TRUE(ball->Revivemenu->activeInHierarchy());
}

TEST_F(DashballBall, ACoinCountsWhateverTheRoundState) {
  QuietField();
  const int sound = Plays(&MusicVibrate::coin);
  for (bool over : {false, true}) {
    // Sets the flag directly, without GameOver, so that the state of the round is the only
    // difference between the two passes. Neither pass waits for the strip to rise.
    ball->gameover = over;
    Place("dashball_coin", BallAt());
    Frames(1);
    EXPECT_EQ(Tagged("coin"), 0u);
  }
  EXPECT_EQ(ball->coin, 2);
  EXPECT_EQ(Plays(&MusicVibrate::coin), sound + 2);
  EXPECT_TRUE(ball->coinparticle->isPlaying());
}

TEST_F(DashballBall, TheRevivalStandsTheBallAtTheOriginAtFiveAndSlowsTheFieldToFour) {
  QuietField();
  UntilReady();
  Tap();  // +z, so the next tap goes back
  Frames(10);
  // Stands well away from the ball, which stays at x = 0 until it is hit, so it is still there to
  // show what the revival does to the field.
  ql::Object& left = Place("dashball_beam", {6, 0, 3});
  HitByBlock();
  ASSERT_TRUE(ball->gameover);
  // Lets the hit carry the ball toward -x, so that finding it at the origin afterwards proves
  // Continue moved it.
  Frames(10);
  ball->Continue();
  EXPECT_EQ(BallAt(), ql::Vec3());
  EXPECT_EQ(ball->direction(), ql::Vec3());
  EXPECT_EQ(ball->speed, dashball::kRevivalSpeed);
  EXPECT_FALSE(ball->gameover);
  EXPECT_FALSE(ball->touchdisable);
  EXPECT_FALSE(ball->showrevivemenu);
  EXPECT_FALSE(ball->Revivemenu->activeInHierarchy());
  EXPECT_EQ(spawner->obstaclespeedmoment, obstaclespown::kRevivalSpeed);
  // What was on the field stays and moves on at the new speed.
  ql::Vec3 was = left.position();
  Frames(1);
  EXPECT_FALSE(left.pendingDestroy());
  // One frame at the field's revival speed of 4, separate from the ball's own 5.
  EXPECT_NEAR(left.position().x, was.x - 4 * kStep, 1e-4f);
  EXPECT_EQ(BallAt(), ql::Vec3());
  PressFrame();
  // The alternation carries on across the revival: the last accepted tap went +z, so this one goes
  // -z instead of starting over.
  EXPECT_EQ(ball->direction(), ql::Vec3(0, 0, -1));
  EXPECT_NEAR(BallAt().z, -5 * kStep, 1e-5f);
  Release();
  // No second offer.
  HitByBlock();
  EXPECT_FALSE(ball->Revivemenu->activeInHierarchy());
  EXPECT_TRUE(ball->gameovermenu->activeInHierarchy());
}

}  // namespace
}  // namespace quillop::test
