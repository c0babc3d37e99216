// The Two cars cars: lanes, the slide, the controls on the two halves of the screen, the turn
// while changing lanes, and the road's pads and markings.
#include <vector>

#include "game_fixture.h"
#include "games/twocars/twocars.h"
#include "shell/music_vibrate.h"

namespace quillop::test {
namespace {

class TwocarsCar : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open(11);
    round = engine().FindFirst<Twocarobstspowner>();
    ASSERT_NE(round, nullptr);
    round->startwait = 100;  // no drops: these tests are about the cars
    engine().ForEachOfType(typeid(TwoCars), [&](ql::Behaviour& b) {
      auto* car = static_cast<TwoCars*>(&b);
      (car->lcar ? left : right) = car;
    });
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
  }
  float X(TwoCars* car) { return car->object().position().x; }
  // A tap at a pixel: down in one frame, up in the next.
  void TapAt(ql::Vec2 pixel) {
    input().QueueDown(pixel);
    Frames(1);
    input().QueueUp(pixel);
    Frames(1);
  }
  int Swooshes() { return MusicVibrate::Instance->swoosh->playCount(); }

  Twocarobstspowner* round = nullptr;
  TwoCars* left = nullptr;
  TwoCars* right = nullptr;
};

struct LaneCase {
  const char* name;
  bool lcar;
  bool flag1, flag2;
  float x;
};

class TwocarsLane : public TwocarsCar, public ::testing::WithParamInterface<LaneCase> {};

// Each car reads only its own flag: the left car's lanes are at -xpos, the right car's at +xpos.
TEST_P(TwocarsLane, ACarSettlesOnTheLaneOfItsOwnFlag) {
  const LaneCase& c = GetParam();
  TwoCars* car = c.lcar ? left : right;
  float y = car->object().position().y;
  car->xpos = {1.5f, 0.5f};
  car->firstlane1car = c.flag1;
  car->firstlane2car = c.flag2;
  Frames(100);
  EXPECT_NEAR(X(car), c.x, 1e-4f);
  EXPECT_EQ(car->object().position().y, y) << "only x slides";
}

INSTANTIATE_TEST_SUITE_P(Twocars, TwocarsLane,
                         ::testing::Values(LaneCase{"LeftFirst", true, false, false, -1.5f},
                                           LaneCase{"LeftSecond", true, true, false, -0.5f},
                                           LaneCase{"LeftIgnoresTheRightFlag", true, false, true, -1.5f},
                                           LaneCase{"RightFirst", false, false, false, 1.5f},
                                           LaneCase{"RightSecond", false, false, true, 0.5f},
                                           LaneCase{"RightIgnoresTheLeftFlag", false, true, false, 1.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwocarsCar, TheSlideIsAQuickExponentialWithZPulledToZero) {
  left->object().SetPosition({-1.5f, -2.2f, 2});
  left->Leftbutton();  // toward -0.5
  Frames(1);
  EXPECT_NEAR(X(left), -1.5f + 1.0f * 0.2f, 1e-5f);  // the fraction is frame time x 10
  EXPECT_NEAR(left->object().position().z, 2 - 2 * 0.2f, 1e-5f);
  left->Leftbutton();
  engine().SetTimeScale(25);  // one frame of 0.5 s: the whole way, not past it
  Frames(1);
  engine().SetTimeScale(1);
  EXPECT_EQ(X(left), -1.5f);
  EXPECT_EQ(left->object().position().z, 0);
}

TEST_F(TwocarsCar, AFlagFlippedTwiceMidSlideTurnsBackFromWhereverItIs) {
  ASSERT_NEAR(X(left), -1.5f, 1e-5f);
  left->Leftbutton();
  Frames(3);
  float mid = X(left);
  ASSERT_GT(mid, -1.4f);
  ASSERT_LT(mid, -0.6f);
  left->Leftbutton();
  float last = mid;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    ASSERT_LT(X(left), last) << "straight back, frame " << i;
    last = X(left);
  }
  EXPECT_NEAR(X(left), -1.5f, 1e-3f);
  EXPECT_FALSE(left->firstlane1car);
}

TEST_F(TwocarsCar, EachHalfOfTheScreenSendsItsOwnCarEvenWhileOver) {
  round->TapToStart();
  Frames(1);  // the start overlay goes
  int swooshes = Swooshes();
  TapAt({270, 1170});
  EXPECT_TRUE(left->firstlane1car);
  EXPECT_FALSE(right->firstlane2car);
  EXPECT_FALSE(left->firstlane2car);
  EXPECT_EQ(Swooshes(), swooshes + 1);
  TapAt({810, 400});
  EXPECT_TRUE(right->firstlane2car);
  EXPECT_FALSE(right->firstlane1car);
  EXPECT_EQ(Swooshes(), swooshes + 2);
  round->gameover = true;  // the controls do not look at the round
  TapAt({100, 2000});
  EXPECT_FALSE(left->firstlane1car);
  Frames(60);
  EXPECT_NEAR(X(left), -1.5f, 1e-3f);
  EXPECT_NEAR(X(right), 0.5f, 1e-3f);
}

TEST_F(TwocarsCar, TheStartTapOnlyStartsTheRound) {
  TapAt({270, 1170});
  EXPECT_FALSE(round->gameover);
  EXPECT_FALSE(left->firstlane1car);
}

TEST_F(TwocarsCar, TheBodyTurnsTowardTheSlideAndStraightensAtRest) {
  auto* tilt = left->object().child(0)->Get<CarTilt>();
  ASSERT_NE(tilt, nullptr);
  Frames(2);
  EXPECT_EQ(tilt->angle(), 0);
  left->Leftbutton();  // to the right
  Frames(2);
  EXPECT_LT(tilt->angle(), -10);
  EXPECT_GE(tilt->angle(), -tilt->maxDegrees);
  Frames(80);
  EXPECT_NEAR(tilt->angle(), 0, 0.05f);
  left->Leftbutton();  // back to the left
  Frames(2);
  EXPECT_GT(tilt->angle(), 10);
}

TEST_F(TwocarsCar, APadPointsToTheOtherLaneAndFlashesOnAChange) {
  std::vector<CarPad*> pads;
  engine().ForEachOfType(typeid(CarPad), [&](ql::Behaviour& b) { pads.push_back(static_cast<CarPad*>(&b)); });
  ASSERT_EQ(pads.size(), 2u);
  CarPad* pad = pads[0]->car.get() == left ? pads[0] : pads[1];
  Frames(1);
  EXPECT_EQ(pad->arrow->text, "\u25B6");  // the outer lane: a tap sends it right
  EXPECT_EQ(pad->flash(), 0);
  left->Leftbutton();
  Frames(1);
  EXPECT_GT(pad->flash(), 0.9f);
  EXPECT_GT(pad->glow->color.a, 0.9f);
  EXPECT_EQ(pad->arrow->text, "\u25C0");
  Frames(30);
  EXPECT_EQ(pad->flash(), 0);
  EXPECT_FLOAT_EQ(pad->glow->color.a, pad->restAlpha);
}

TEST_F(TwocarsCar, TheMarkingsScrollOnlyWhileTheRoundRuns) {
  auto* road = engine().FindFirst<RoadScroll>();
  ASSERT_NE(road, nullptr);
  Frames(10);
  EXPECT_EQ(road->offset(), 0);
  round->TapToStart();
  Frames(10);
  EXPECT_NEAR(road->offset(), road->speed * 10 * kStep, 1e-4f);
  Frames(100);
  EXPECT_GE(road->offset(), 0);
  EXPECT_LT(road->offset(), road->period);
  EXPECT_FLOAT_EQ(road->object().localPosition().y, -road->offset());
  round->gameover = true;
  float held = road->offset();
  Frames(10);
  EXPECT_EQ(road->offset(), held);
}

}  // namespace
}  // namespace quillop::test
