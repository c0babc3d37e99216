// The moment of loss (LossEffect), on the Balloon scene: the round's game over happens at once and
// the offer stays invisible and deaf for the effect's delay; the burst, the pop and the shake,
// which moves the camera only while the picture is drawn; the game's random sequence untouched.
#include <vector>

#include "game_fixture.h"
#include "games/balloon/balloon.h"
#include "gamekit/loss_effect.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui.h"
#include "shell/game_manager.h"
#include "shell/music_vibrate.h"

namespace quillop::test {
namespace {

// Notes where the main camera stands at the end of each frame's routines, as the picture saw it:
// its routine was started before the effect's, so it runs first at step 8.
class CameraProbe : public ql::BehaviourOf<CameraProbe> {
 public:
  std::vector<ql::Vec3> seen;
  void OnStart() override { StartRoutine(Watch()); }

 private:
  ql::Routine Watch() {
    for (;;) {
      co_await ql::EndOfFrame{};
      if (ql::Camera* cam = ql::Camera::Main(engine())) seen.push_back(cam->object().position());
      co_await ql::NextFrame{};
    }
  }
};

class LossEffectTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open(2);
    balloon = engine().FindFirst<Balloon>();
    effect = engine().FindFirst<LossEffect>();
    ASSERT_NE(balloon, nullptr);
    ASSERT_NE(effect, nullptr);
    camera = &ql::Camera::Main(engine())->object();
    balloon->TapToStart();
    Frames(1);
  }
  // A block dropped onto the balloon: the loss comes in the next frame's contacts.
  void HitBlock() {
    engine().Instantiate(*Template("balloon_block_a"), balloon->object().position());
    Frames(1);
  }
  ql::CanvasGroup* OfferGroup() { return balloon->Revivemenu->Get<ql::CanvasGroup>(); }
  int Plays(ql::Ref<ql::AudioPlayer> MusicVibrate::*player) { return (MusicVibrate::Instance->*player)->playCount(); }

  Balloon* balloon = nullptr;
  LossEffect* effect = nullptr;
  ql::Object* camera = nullptr;
};

TEST_F(LossEffectTest, TheGameOverIsAtOnceAndTheOfferWaitsOutTheEffect) {
  const int out = Plays(&MusicVibrate::Out);
  HitBlock();
  EXPECT_TRUE(balloon->gameover);
  EXPECT_EQ(Plays(&MusicVibrate::Out), out + 1);
  EXPECT_EQ(effect->plays(), 1);
  ASSERT_TRUE(balloon->Revivemenu->activeInHierarchy());
  const ql::FadeIn* fade = balloon->Revivemenu->Get<ql::FadeIn>();
  ASSERT_NE(fade, nullptr);
  EXPECT_GE(fade->delay, 0.3f);
  EXPECT_LE(fade->delay, 0.5f);
  EXPECT_LT(fade->delay, fade->seconds);
  // Invisible and deaf while the effect plays: a tap there reaches neither the offer nor the game.
  const int whileInvisible = static_cast<int>(fade->delay / kStep) - 5;
  for (int i = 0; i < whileInvisible; ++i) {
    Frames(1);
    ASSERT_EQ(OfferGroup()->alpha, 0) << "frame " << i;
    ASSERT_FALSE(OfferGroup()->interactable);
  }
  EXPECT_NE(engine().FindByName("balloon_pop"), nullptr);
  // A drag on the still invisible offer is the offer's: the balloon does not follow it.
  const float x = balloon->object().position().x;
  input().QueueDown({300, 1200});
  Frames(1);
  input().QueueMove({700, 1200});
  Frames(1);
  input().QueueUp({700, 1200});
  Frames(1);
  EXPECT_EQ(balloon->object().position().x, x);
  Frames(static_cast<int>((fade->seconds - fade->delay) / kStep) + 3);
  EXPECT_EQ(OfferGroup()->alpha, 1);
  EXPECT_TRUE(OfferGroup()->interactable);
}

TEST_F(LossEffectTest, OnlyTheFirstFatalEventPlaysItAndARevivalBringsThePoppedBalloonBack) {
  auto shown = [&] {
    const auto* sprite = balloon->object().Get<ql::SpriteRenderer>();
    return sprite && sprite->enabled();
  };
  ASSERT_TRUE(shown());
  HitBlock();
  EXPECT_FALSE(shown());
  HitBlock();  // while over: silent, and no second effect
  EXPECT_EQ(effect->plays(), 1);
  GameManager::singleton->Coin = 50;
  balloon->paycoinbtn();
  EXPECT_FALSE(balloon->gameover);
  EXPECT_TRUE(shown());
  Frames(30);
  HitBlock();  // the next loss plays it again
  EXPECT_EQ(effect->plays(), 2);
}

TEST_F(LossEffectTest, TheShakeMovesTheCameraOnlyForThePicture) {
  CameraProbe& probe = engine().CreateObject("Probe").Add<CameraProbe>();
  Frames(1);
  const ql::Vec3 rest = camera->position();
  HitBlock();
  float largest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    EXPECT_EQ(camera->position(), rest) << "the game's own frame sees the camera where it was";
  }
  for (const ql::Vec3& p : probe.seen) largest = std::max(largest, (p - rest).Length());
  EXPECT_GT(largest, 0.3f * effect->shake);
  EXPECT_LE(largest, effect->shake * 1.2f);
  ASSERT_FALSE(probe.seen.empty());
  EXPECT_EQ(probe.seen.back(), rest) << "the shake is over within its seconds";
}

TEST_F(LossEffectTest, TheBurstLeavesTheGamesRandomSequenceAsItWas) {
  ql::Random expected = engine().random();
  effect->Play(balloon->object().position());
  EXPECT_EQ(engine().random().NextU64(), expected.NextU64());
  ql::Object* burst = engine().FindByName("balloon_pop");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->position(), balloon->object().position());
}

}  // namespace
}  // namespace quillop::test
