// The Circle ball: hanging until the first tap, the tap's velocity and force, the game over, the
// coins and the revival.
#include "game_fixture.h"
#include "games/circle/circle.h"
#include "shell/game_manager.h"
#include "shell/music_vibrate.h"

namespace quillop::test {
namespace {

// Plays the Circle round in scene 3 by calling the ball's own methods, pressing, and moving the
// ball to where something should happen, then running frames so that the game notices. A round
// waits with gameover set until TapToStart, then hangs without gravity until the first press
// launches it. A hit or leaving the corridor ends it and offers one revival through paycoinbtn;
// the hit after that opens the summary. Coins live in the shared GameManager, so the tests that
// pay set them first.
class CircleBall : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open(3);
    circle = engine().FindFirst<Circle>();
    ASSERT_NE(circle, nullptr);
    body = circle->body();
    ASSERT_NE(body, nullptr);
  }
  // Holds the ball still in open air, clear of the course's hazards.
  void Hang(ql::Vec3 at = {3, 0, 0}) {
    // Position and speed only: the gravity scale is left alone, so the ball stays put only while
    // that is 0, as it is before the launching press.
    circle->object().SetPosition(at);
    body->SetVelocity({0, 0});
    Frames(1);
  }
  // The count runs on for the whole test, so callers compare it with an earlier reading.
  int Plays(ql::Ref<ql::AudioPlayer> MusicVibrate::*player) { return (MusicVibrate::Instance->*player)->playCount(); }

  Circle* circle = nullptr;
  ql::Rigidbody2D* body = nullptr;
};

TEST_F(CircleBall, HangsWithoutScoreUntilTheFirstTap) {
  ql::Vec3 start = circle->object().position();
  PressFrame();  // the round has not started: ignored
  Release();
  EXPECT_EQ(body->gravityScale, 0);
  circle->TapToStart();
  Frames(100);
  EXPECT_EQ(circle->score, 0);
  EXPECT_EQ(body->gravityScale, 0);
  EXPECT_EQ(circle->object().position(), start);
  PressFrame();
  EXPECT_EQ(body->gravityScale, Circle::kFlyingGravity);
  EXPECT_EQ(circle->score, 0);  // the launching frame scored before the launch
  Release();
  Frames(48);
  // Half a point per second of flight. The 49 steps are one more than Frames(48) runs, so the
  // release counts as a frame too.
  EXPECT_NEAR(circle->score, 49 * kStep * 0.5f, 1e-4f);
}

struct TapCase {
  const char* name;
  ql::Vec2 before;
  ql::Vec2 jumpforce;
  float power;
};

class CircleTap : public CircleBall, public ::testing::WithParamInterface<TapCase> {};

TEST_P(CircleTap, VelocityIsTwoTwoThenTheForceActs) {
  const TapCase& c = GetParam();
  circle->jumpforce = c.jumpforce;
  circle->power = c.power;
  circle->TapToStart();
  Hang();
  // Gives the ball its flying gravity by hand, so the press below acts as a tap in mid-flight and
  // not as the launch.
  body->SetGravityScale(Circle::kFlyingGravity);
  body->SetVelocity(c.before);
  PressFrame();
  // Exactly two and two whatever the speed before, since the press replaces the velocity; the
  // force shows only after the next step.
  EXPECT_EQ(body->velocity(), ql::Vec2(2, 2));
  EXPECT_EQ(circle->currentvelocity, ql::Vec2(2, 2));
  Frames(1);  // one step: the force once, and gravity
  // For a jump force of (1, 3.5) and power 50, x gains 50 * kStep and y gains (175 - 9.81) *
  // kStep. With no power or no jump force, gravity alone is left.
  ql::Vec2 expected = ql::Vec2(2, 2) + c.jumpforce * c.power * kStep + ql::Vec2(0, -9.81f) * kStep;
  EXPECT_NEAR(body->velocity().x, expected.x, 1e-4f);
  EXPECT_NEAR(body->velocity().y, expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Circle, CircleTap,
                         ::testing::Values(TapCase{"FromRest", {0, 0}, {1, 3.5f}, 50},
                                           TapCase{"FallingFast", {-6, -14}, {1, 3.5f}, 50},
                                           TapCase{"RisingFast", {9, 20}, {1, 3.5f}, 50},
                                           TapCase{"PowerZero", {5, -3}, {1, 3.5f}, 0},
                                           TapCase{"NoJumpForce", {-1, 4}, {0, 0}, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CircleBall, AnObstacleEndsTheRoundOnceAndTapsStop) {
  circle->TapToStart();
  Hang();
  int outBefore = Plays(&MusicVibrate::Out);
  circle->object().SetPosition({3, -4.7f, 0});  // into the floor
  Frames(1);
  EXPECT_TRUE(circle->gameover);
  EXPECT_TRUE(circle->Revivemenu->activeInHierarchy());
  EXPECT_EQ(Plays(&MusicVibrate::Out), outBefore + 1);
  int taps = Plays(&MusicVibrate::tap);
  // A speed unlike the tap's (2, 2), so the last check would catch a tap that still got through.
  body->SetVelocity({0, -1});
  PressFrame();
  EXPECT_EQ(Plays(&MusicVibrate::tap), taps);
  EXPECT_NE(body->velocity(), ql::Vec2(2, 2));
}

TEST_F(CircleBall, CoinsCountEvenWhileTheRoundIsOver) {
  std::vector<ql::Object*> coins;
  engine().FindAllWithTag("coin", coins);
  ASSERT_FALSE(coins.empty());
  ql::Vec3 at = coins.front()->position();
  ASSERT_TRUE(circle->gameover);  // waiting for the start counts as over
  Hang(at);
  EXPECT_EQ(circle->coin, 1);
  // The coin is counted in the frame of the touch; one more frame passes before the objects left
  // in the scene are counted.
  Frames(1);
  EXPECT_EQ(Tagged("coin"), coins.size() - 1);
  EXPECT_EQ(circle->score, 0);
}

TEST_F(CircleBall, ContinueLiftsTheBallOneUnitAndHangs) {
  circle->TapToStart();
  PressFrame();
  Release();
  circle->object().SetPosition({3.5f, -4.7f, 0});
  body->SetVelocity({2, -9.3f});  // falling onto the floor
  Frames(1);
  ASSERT_TRUE(circle->gameover);
  GameManager::singleton->Coin = 50;
  ql::Vec3 stopped = circle->object().position();
  ASSERT_NE(body->velocity(), ql::Vec2(0, 0));
  circle->paycoinbtn();
  EXPECT_EQ(GameManager::singleton->Coin, 0);
  EXPECT_FALSE(circle->gameover);
  EXPECT_FALSE(circle->showrevivemenu);
  EXPECT_FALSE(circle->Revivemenu->activeInHierarchy());
  EXPECT_EQ(body->gravityScale, 0);
  EXPECT_EQ(circle->object().position(), ql::Vec3(stopped.x, stopped.y + 1, 0));
  EXPECT_EQ(body->velocity(), ql::Vec2(0, 0));
  float score = circle->score;
  Frames(50);  // hanging still: nothing ends the round before the next tap
  EXPECT_EQ(circle->score, score);
  EXPECT_FALSE(circle->gameover);
  EXPECT_EQ(circle->object().position(), ql::Vec3(stopped.x, stopped.y + 1, 0));
  // The revival was the round's only one: the next hit opens the summary.
  circle->object().SetPosition({3.5f, -4.7f, 0});
  Frames(1);
  EXPECT_TRUE(circle->gameovermenu->activeInHierarchy());
  EXPECT_FALSE(circle->Revivemenu->activeInHierarchy());
}

// Leaving the corridor loses the round as a hazard does, and a revival puts the ball back inside.
struct CorridorCase {
  const char* name;
  ql::Vec3 lost;     // where the ball was when it left the corridor
  ql::Vec3 revived;  // where the revival leaves it
};

class CircleCorridor : public CircleBall, public ::testing::WithParamInterface<CorridorCase> {};

TEST_P(CircleCorridor, LeavingEndsTheRoundAndTheRevivalComesBackInside) {
  const CorridorCase& c = GetParam();
  circle->TapToStart();
  Hang();
  // Teleported out, where no hazard touches it: only the corridor check can end the round.
  body->SetGravityScale(0);
  circle->object().SetPosition(c.lost);
  body->SetVelocity({0, 0});
  Frames(1);
  EXPECT_TRUE(circle->gameover);
  EXPECT_TRUE(circle->Revivemenu->activeInHierarchy());
  circle->score = 0;
  GameManager::singleton->Coin = 50;
  circle->paycoinbtn();
  ql::Vec3 at = circle->object().position();
  EXPECT_NEAR(at.x, c.revived.x, 1e-4f);
  EXPECT_NEAR(at.y, c.revived.y, 1e-4f);
  EXPECT_TRUE(circle->InsideCorridor(at));
  Frames(30);
  EXPECT_FALSE(circle->gameover);  // hanging inside: nothing ends the round
}

// The revived point is the lost one raised by one unit, then held to y between -4.5 and 4.5 and x
// no less than 0.35. So -5.39 becomes -4.39, which is inside already, while -40 becomes -39 and is
// brought up to -4.5.
INSTANTIATE_TEST_SUITE_P(Circle, CircleCorridor,
                         ::testing::Values(CorridorCase{"BelowTheFloor", {-1.5f, -5.39f, 0}, {0.35f, -4.39f, 0}},
                                           CorridorCase{"FarBelow", {6, -40, 0}, {6, -4.5f, 0}},
                                           CorridorCase{"AboveTheCeiling", {6, 12, 0}, {6, 4.5f, 0}},
                                           CorridorCase{"BehindTheStart", {-1.5f, 0, 0}, {0.35f, 1, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CircleBall, PayingNeedsFiftyCoins) {
  circle->object().SetPosition({3, -4.7f, 0});
  circle->TapToStart();
  Frames(1);
  // One coin short of the price: the call must change nothing, neither the coins nor the menu.
  GameManager::singleton->Coin = 49;
  circle->paycoinbtn();
  EXPECT_TRUE(circle->gameover);
  EXPECT_EQ(GameManager::singleton->Coin, 49);
  EXPECT_TRUE(circle->Revivemenu->activeInHierarchy());
}

TEST_F(CircleBall, SummaryWhitensTheLabels) {
  circle->Gamescreenactive();
  const ql::Color white = ql::Color::White();
  EXPECT_EQ(circle->scoreLabel->color, white);
  EXPECT_EQ(circle->bestLabel->color, white);
  ql::Image* mark = circle->bestLabel->object().GetInChildren<ql::Image>();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->color, white);
}

TEST_F(CircleBall, TheStoredBestMovesOnlyWithTheWholeScore) {
  prefs().SetInt("circlebest", 12);
  // Opened again because the first opening, in SetUp, came before the stored best was written. The
  // ball must then be looked up afresh, as the old pointer belongs to the scene that was replaced.
  Open(3);
  circle = engine().FindFirst<Circle>();
  EXPECT_EQ(circle->best, 12);
  EXPECT_EQ(circle->bestLabel->text, "12");
  circle->TapToStart();
  PressFrame();
  Release();
  // Just under 13: one frame lifts the running best above 12 without reaching a new whole number,
  // so the stored one stays. Two more frames cross 13, and only then is it written.
  circle->score = 12.975f;
  Frames(1);
  EXPECT_GT(circle->best, 12);
  EXPECT_EQ(prefs().GetInt("circlebest"), 12);
  Frames(2);
  EXPECT_GE(circle->score, 13);
  EXPECT_EQ(prefs().GetInt("circlebest"), 13);
  EXPECT_EQ(circle->scoreLabel->text, "13");
}

}  // namespace
}  // namespace quillop::test
