// The ninja: the charge and the launch, the fixed same-frame press, presses in the air, landings,
// coins, the fall out of the world, platform removal and the revival.
#include <algorithm>
#include <vector>

#include "game_fixture.h"
#include "games/ninjajump/ninjajump.h"
#include "platform/render/camera.h"
#include "shell/music_vibrate.h"

namespace quillop::test {
namespace {

// Scene 7 opened, the ninja standing on its first platform.

class NinjaFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open(7);
    ninja = engine().FindFirst<Ninjajump>();
    ASSERT_NE(ninja, nullptr);
    body = ninja->body();
    ASSERT_NE(body, nullptr);
    tiles = engine().FindFirst<Ninjatilemanager>();
    ASSERT_NE(tiles, nullptr);
    camera = &ql::Camera::Main(engine())->object();
    Frames(40);  // the drop onto the first platform
  }
  void Start() {
    ninja->TapToStart();
    Frames(1);
  }
  // A press held for `charged` charging frames: the press frame itself does not charge, every
  // later frame does, the release frame included.
  void Hold(int charged) {
    PressFrame();
    Frames(charged - 1);
    Release();
  }
  std::vector<ql::Object*> Platforms() {
    std::vector<ql::Object*> out;
    engine().FindAllWithTag("Scored", out);
    return out;
  }
  ql::Object& Ninja() { return ninja->object(); }
  // Puts the ninja at rest just above an object and lets it land.
  void DropOnto(const ql::Object& o, int frames = 15) {
    Ninja().SetPosition(o.position() + ql::Vec3{0, 0.75f, 0});
    body->SetVelocity({0, 0});
    Frames(frames);
  }
  int Plays(ql::Ref<ql::AudioPlayer> MusicVibrate::*player) { return (MusicVibrate::Instance->*player)->playCount(); }
  ql::Slider* Bar() { return engine().FindByName(Ninjajump::kPowerBarName)->Get<ql::Slider>(); }

  Ninjajump* ninja = nullptr;
  ql::Rigidbody2D* body = nullptr;
  Ninjatilemanager* tiles = nullptr;
  ql::Object* camera = nullptr;
};

struct LaunchCase {
  const char* name;
  int charged;  // charging frames of 0.02 s
  ql::Vec2 velocity;
};

class NinjaLaunch : public NinjaFixture, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(NinjaLaunch, TheHoldSetsTheWholeVelocityWithinTheLimits) {
  Start();
  const LaunchCase& c = GetParam();
  int swoosh = Plays(&MusicVibrate::swoosh);
  Hold(c.charged);
  EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-4f);
  EXPECT_NEAR(body->velocity().y, c.velocity.y, 1e-4f);
  EXPECT_TRUE(ninja->didjump());
  EXPECT_EQ(ninja->forcex, 0);
  EXPECT_EQ(ninja->forcey, 0);
  EXPECT_EQ(ninja->powerbarvalue(), 0);
  EXPECT_EQ(Bar()->value, 0);
  EXPECT_EQ(Plays(&MusicVibrate::swoosh), swoosh + 1);
}

INSTANTIATE_TEST_SUITE_P(Ninja, NinjaLaunch,
                         ::testing::Values(LaunchCase{"OneFrameAtTheMinimum", 1, {4, 4.5f}},
                                           // 4 + 9 × 0.14 and 4.5 + 9 × 0.434
                                           LaunchCase{"TenFramesInBetween", 10, {5.26f, 8.406f}},
                                           LaunchCase{"HalfASecondAtTheMaximum", 25, {6.5f, 13.5f}},
                                           LaunchCase{"TwoSecondsStillAtTheMaximum", 100, {6.5f, 13.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NinjaFixture, TheBarFillsInOneSecondLongAfterTheSpeedsTopOut) {
  Start();
  PressFrame();
  Frames(21);  // 21 charged frames: the upward speed is still short of its top
  EXPECT_FLOAT_EQ(ninja->forcex, 6.5f);
  EXPECT_LT(ninja->forcey, 13.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(ninja->forcey, 13.5f);
  Frames(28);  // one second of charging
  EXPECT_NEAR(ninja->powerbarvalue(), 10, 1e-4f);
  EXPECT_NEAR(Bar()->value, 10, 1e-4f);
  EXPECT_EQ(Bar()->minValue, 0);
  EXPECT_EQ(Bar()->maxValue, 10);
  Frames(25);  // the value goes on, the slider shows its maximum
  EXPECT_NEAR(ninja->powerbarvalue(), 15, 1e-3f);
  EXPECT_EQ(Bar()->value, 10);
  EXPECT_FLOAT_EQ(ninja->forcey, 13.5f);
}

// A press and its release in one frame launch nothing and leave the ninja ready: a release that
// launched at (0, 0) would mark a jump with no contact to clear it, and the round would be stuck.
TEST_F(NinjaFixture, APressReleasedInItsOwnFrameIsNoJump) {
  Start();
  ql::Vec3 at = Ninja().position();
  int swoosh = Plays(&MusicVibrate::swoosh);
  input().QueueDown(kPlayPixel);
  input().QueueUp(kPlayPixel);
  Frames(1);
  EXPECT_FALSE(ninja->didjump());
  EXPECT_FALSE(ninja->setpower());
  EXPECT_EQ(Plays(&MusicVibrate::swoosh), swoosh);
  Frames(20);
  EXPECT_NEAR(Ninja().position().x, at.x, 1e-3f);
  EXPECT_NEAR(Ninja().position().y, at.y, 1e-3f);
  Hold(1);  // the next hold launches as usual
  EXPECT_TRUE(ninja->didjump());
  EXPECT_NEAR(body->velocity().x, 4, 1e-4f);
}

TEST_F(NinjaFixture, TheStartTapNeitherLaunchesNorSticks) {
  ql::Vec3 at = Ninja().position();
  PressFrame();  // waiting: the press is not read
  EXPECT_FALSE(ninja->setpower());
  ninja->TapToStart();  // as the overlay does on the release
  Release();
  EXPECT_FALSE(ninja->didjump());
  EXPECT_EQ(ninja->forcex, 0);
  Frames(10);
  EXPECT_NEAR(Ninja().position().y, at.y, 1e-3f);
  Hold(1);
  EXPECT_TRUE(ninja->didjump());
}

TEST_F(NinjaFixture, PressesInTheAirChargeNothingUntilTheLanding) {
  Start();
  Hold(1);
  Frames(3);
  ql::Vec2 v = body->velocity();
  int swoosh = Plays(&MusicVibrate::swoosh);
  PressFrame();  // in the air: only the flag
  EXPECT_TRUE(ninja->setpower());
  EXPECT_EQ(ninja->forcex, 0);
  Release();
  EXPECT_EQ(Plays(&MusicVibrate::swoosh), swoosh);
  EXPECT_TRUE(ninja->didjump());
  EXPECT_NEAR(body->velocity().x, v.x, 1e-3f);  // flying on, no new launch
  EXPECT_LT(body->velocity().y, v.y);

  // Held from the air through the landing: the charge starts once the landing has re-armed it.
  PressFrame();
  Frames(3);
  EXPECT_EQ(ninja->forcex, 0);
  ql::Object* second = Platforms()[1];
  ql::Object* landed = nullptr;
  Ninja().SetPosition(second->position() + ql::Vec3{0, 0.75f, 0});
  body->SetVelocity({0, 0});
  for (int i = 0; i < 30 && !landed; ++i) {
    Frames(1);
    if (!ninja->didjump()) landed = second;
  }
  ASSERT_NE(landed, nullptr);
  EXPECT_EQ(ninja->forcex, Ninjajump::kMinForceX);  // charged on the update after the contact
  Release();                                        // one more charged frame
  EXPECT_NEAR(body->velocity().x, Ninjajump::kMinForceX + 7 * kStep, 1e-4f);
  EXPECT_NEAR(body->velocity().y, Ninjajump::kMinForceY + 14 * 1.55f * kStep, 1e-4f);
}

TEST_F(NinjaFixture, ALandingOnAnythingElseReArmsWithoutAPoint) {
  Start();
  ql::Object& ledge = engine().CreateObject("Ledge");
  ledge.SetPosition({0, 1, 0});
  ledge.Add<ql::BoxCollider2D>().size = {2, 0.4f};
  Frames(1);
  Hold(1);
  size_t platforms = Platforms().size();
  int tak = Plays(&MusicVibrate::tak);
  DropOnto(ledge);
  EXPECT_FALSE(ninja->didjump());
  EXPECT_EQ(ninja->score, 0);
  EXPECT_EQ(Tagged("coin"), 0u);
  EXPECT_EQ(Platforms().size(), platforms);
  EXPECT_FALSE(tiles->lerpcamera);
  EXPECT_EQ(Plays(&MusicVibrate::tak), tak);
  Hold(1);  // re-armed
  EXPECT_TRUE(ninja->didjump());
}

TEST_F(NinjaFixture, EachScoringLandingDropsOneCoinAndAddsOnePlatform) {
  prefs().SetInt("ninjajumpbest", 5);
  ninja->best = 5;  // as read from the store when the scene starts
  Start();
  ninja->score = 5;
  ql::Object* second = Platforms()[1];
  for (int landing = 1; landing <= 2; ++landing) {  // the second lands back on the same platform
    tiles->lerpcamera = false;                      // the camera holds still until the landing
    float camX = camera->position().x;
    size_t platforms = Platforms().size();
    int tak = Plays(&MusicVibrate::tak);
    Hold(1);
    DropOnto(*second, 1);
    std::vector<ql::Object*> coins;
    for (int i = 0; i < 20 && ninja->didjump(); ++i) Frames(1);
    ASSERT_FALSE(ninja->didjump());
    ql::Vec3 landedAt = Ninja().position();
    engine().FindAllWithTag("coin", coins);
    ASSERT_EQ(coins.size(), static_cast<size_t>(landing));
    ql::Vec3 coin = coins.back()->position();
    // The coin was placed where the ninja stood in the contact's step; it has barely moved since.
    EXPECT_NEAR(coin.x - landedAt.x, 3, 0.02f);
    EXPECT_NEAR(coin.y - landedAt.y, 1, 0.02f);
    EXPECT_EQ(coin.z, 0);
    std::vector<ql::Object*> now = Platforms();
    ASSERT_EQ(now.size(), platforms + 1);
    ql::Vec3 added = now.back()->position();
    // 4.5 to 5 ahead of the camera; the second landing's camera has not moved on, so that range
    // is moved on to stand clear of the platform the first one added.
    float from = std::max(camX + 4.5f, now[now.size() - 2]->position().x + tiles->minspacing());
    EXPECT_EQ(from == camX + 4.5f, landing == 1);
    EXPECT_GE(added.x, from);
    EXPECT_LE(added.x, from + 0.5f);
    EXPECT_EQ(ninja->score, 5 + landing);
    EXPECT_EQ(ninja->scoreLabel->text, std::to_string(5 + landing));
    EXPECT_EQ(prefs().GetInt("ninjajumpbest"), 5 + landing);  // the sixth landing stores 6 at once
    EXPECT_EQ(Plays(&MusicVibrate::tak), tak + 1);
    EXPECT_TRUE(tiles->lerpcamera);
    EXPECT_NEAR(tiles->lerpx(), coin.x - 3 + tiles->maxx(), 0.02f);
    EXPECT_EQ(ninja->bestLabel->object().Get<ql::CanvasGroup>()->alpha, 0);
  }
}

TEST_F(NinjaFixture, CoinsArePickedUpWhateverTheRoundState) {
  Start();
  ql::Object* coinTemplate = ninja->Coin.get();
  ASSERT_NE(coinTemplate, nullptr);
  int sound = Plays(&MusicVibrate::coin);
  engine().Instantiate(*coinTemplate, Ninja().position() + ql::Vec3{0, 0.2f, 0});
  ninja->gameover = true;
  Frames(2);
  EXPECT_EQ(ninja->coin, 1);
  EXPECT_EQ(Tagged("coin"), 0u);
  EXPECT_EQ(Plays(&MusicVibrate::coin), sound + 1);
}

TEST_F(NinjaFixture, TheRoundEndsBelowMinusTenNotAtIt) {
  Start();
  body->SetGravityScale(0);
  tiles->lerpcamera = true;
  int out = Plays(&MusicVibrate::Out);
  Ninja().SetPosition({0, Ninjajump::kFallLimit, 0});
  body->SetVelocity({0, 0});
  Frames(3);
  EXPECT_FALSE(ninja->gameover);
  Ninja().SetPosition({0, Ninjajump::kFallLimit - 0.001f, 0});
  Frames(1);
  EXPECT_TRUE(ninja->gameover);
  EXPECT_FALSE(tiles->lerpcamera);
  EXPECT_EQ(Plays(&MusicVibrate::Out), out + 1);
  EXPECT_TRUE(ninja->Revivemenu->activeInHierarchy());
  Frames(10);  // over: nothing more is read
  EXPECT_EQ(Plays(&MusicVibrate::Out), out + 1);
}

// A coin flown past goes the same way (the scene gives the coin template the same behaviour).
TEST_F(NinjaFixture, APlatformOrCoinGoesOnceMoreThanTenUnitsBehind) {
  body->SetGravityScale(0);
  ql::Object* first = Platforms()[0];
  float x = first->position().x;
  engine().Instantiate(*ninja->Coin.get(), {x, 3, 0});
  Ninja().SetPosition({x + NinjaGround::kBehind, 0, 0});
  body->SetVelocity({0, 0});
  Frames(2);
  EXPECT_FALSE(first->pendingDestroy());
  EXPECT_EQ(Tagged("coin"), 1u);
  Ninja().SetPosition({x + NinjaGround::kBehind + 0.01f, 0, 0});
  Frames(1);
  EXPECT_EQ(Platforms().size(), 1u);
  EXPECT_EQ(Tagged("coin"), 0u);
  EXPECT_EQ(ninja->coin, 0);
}

TEST_F(NinjaFixture, TheRevivalRebuildsTheWorldAndIgnoresPressesForATenthOfASecond) {
  Start();
  Hold(1);
  DropOnto(*Platforms()[1]);
  ASSERT_EQ(ninja->score, 1);
  ninja->coin = 3;
  Ninja().SetPosition({Ninja().position().x, -11, 0});
  Frames(1);
  ASSERT_TRUE(ninja->gameover);
  std::vector<ql::Object*> old = Platforms();
  ASSERT_EQ(Tagged("coin"), 1u);
  camera->SetPosition({12, 0, -10});
  ql::Vec2 v{1.5f, -20};
  body->SetVelocity(v);

  ninja->Continue();
  EXPECT_FALSE(ninja->Revivemenu->activeInHierarchy());
  EXPECT_FALSE(ninja->showrevivemenu);
  EXPECT_EQ(camera->position(), ql::Vec3(0, 0, -10));
  EXPECT_FALSE(tiles->lerpcamera);
  for (ql::Object* o : old) EXPECT_TRUE(o->pendingDestroy());
  std::vector<ql::Object*> fresh = Platforms();
  ASSERT_EQ(fresh.size(), 2u);
  EXPECT_EQ(Ninja().position(), fresh[0]->position() + ql::Vec3(0, 2, 0));
  EXPECT_EQ(body->velocity(), v);
  EXPECT_EQ(ninja->score, 1);
  EXPECT_EQ(ninja->coin, 3);
  EXPECT_TRUE(ninja->gameover);

  PressFrame();  // within the tenth of a second: ignored
  Frames(2);
  EXPECT_FALSE(ninja->setpower());
  EXPECT_TRUE(ninja->gameover);
  Frames(2);  // 0.1 s after the revival
  EXPECT_FALSE(ninja->gameover);
  EXPECT_EQ(Tagged("coin"), 0u);
  Release();
  EXPECT_FALSE(ninja->didjump());  // released with nothing charged
  Frames(30);
  EXPECT_NEAR(Ninja().position().y, fresh[0]->position().y + 0.65f, 0.02f);  // standing on it
  EXPECT_EQ(ninja->score, 1);

  Ninja().SetPosition({0, -11, 0});
  Frames(1);
  EXPECT_TRUE(ninja->gameovermenu->activeInHierarchy());
  EXPECT_FALSE(ninja->Revivemenu->activeInHierarchy());
}

}  // namespace
}  // namespace quillop::test
