// The Sliding man game: the halves' buttons in every state, the slide, the rows' scrolling and
// wrap, spikes and coins, the revival's hold, the score, and a fair layout.
#include <cmath>

#include "game_fixture.h"
#include "platform/device/device_service.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "shell/game_manager.h"
#include "shell/music_vibrate.h"
#include "slidingman_pilot.h"

namespace quillop::test {
namespace {

class Slidingman : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open(8);
    game = engine().FindFirst<slidegame>();
    ASSERT_NE(game, nullptr);
    left = &engine().FindByName("LeftRunner")->Get<SlideMan>()->object();
    right = &engine().FindByName("RightRunner")->Get<SlideMan>()->object();
  }
  SlideMan& Man(ql::Object* runner) { return *runner->Get<SlideMan>(); }
  int Plays(ql::Ref<ql::AudioPlayer> MusicVibrate::*player) { return (MusicVibrate::Instance->*player)->playCount(); }
  // A tap on the control bound to `binding`, as a finger would make it.
  void Press(const char* binding) {
    auto at = engine().System<ql::UiSystem>()->FindControlCenter(engine(), binding);
    ASSERT_TRUE(at.has_value()) << binding;
    input().QueueDown(*at);
    Frames(1);
    input().QueueUp(*at);
    Frames(1);
  }
  std::vector<Slidespikes*> Rows() {
    std::vector<Slidespikes*> rows;
    engine().FindAll(rows);
    return rows;
  }
  Slidespikes* RowWith(const char* tag) {
    for (Slidespikes* r : Rows())
      if (r->object().child(0)->CompareTag(tag)) return r;
    return nullptr;
  }
  // Puts a row's thing onto a runner and runs the frame in which they meet.
  void Meet(Slidespikes& row, ql::Object* runner) {
    row.object().SetPosition(runner->position());
    Frames(1);
  }

  slidegame* game = nullptr;
  ql::Object* left = nullptr;
  ql::Object* right = nullptr;
};

TEST_F(Slidingman, EachHalfSlidesItsOwnRunnerBeforeTheStartAndNotUnderTheRoundsPanels) {
  ASSERT_TRUE(game->gameover);  // waiting for TapToStart
  struct Case {
    const char* binding;
    bool isLeft;
    bool SlideMan::*flag;
    float outer, inner;
  };
  const Case cases[] = {{"SlideMan.Leftbutton", true, &SlideMan::firstside1player, -2.25f, -0.75f},
                        {"SlideMan.rightbutton", false, &SlideMan::firstside2player, 2.25f, 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    ql::Object* runner = c.isLeft ? left : right;
    ql::Object* other = runner == left ? right : left;
    float y = runner->position().y;
    int swoosh = Plays(&MusicVibrate::swoosh);
    ql::Vec3 otherAt = other->position();
    Press(c.binding);
    EXPECT_EQ(Plays(&MusicVibrate::swoosh), swoosh + 1);
    EXPECT_TRUE(Man(runner).*c.flag);
    EXPECT_TRUE(runner->Get<ql::SpriteRenderer>()->flipX());
    Frames(60);
    EXPECT_NEAR(runner->position().x, c.inner, 1e-3f);
    EXPECT_EQ(runner->position().y, y);
    EXPECT_NEAR(other->position().x, otherAt.x, 1e-3f);  // the other half's runner stayed
    Press(c.binding);
    Frames(60);
    EXPECT_FALSE(Man(runner).*c.flag);
    EXPECT_FALSE(runner->Get<ql::SpriteRenderer>()->flipX());
    EXPECT_NEAR(runner->position().x, c.outer, 1e-3f);
  }
  // Once the round is over its panels lie over both halves: a press where a half's button shows
  // is the panel's, through its fade-in and after it, and steers nobody.
  ql::Vec2 leftAt = *engine().System<ql::UiSystem>()->FindControlCenter(engine(), "SlideMan.Leftbutton");
  ql::Vec2 rightAt = *engine().System<ql::UiSystem>()->FindControlCenter(engine(), "SlideMan.rightbutton");
  game->TapToStart();
  game->GameOver();
  game->gameover = true;
  int swoosh = Plays(&MusicVibrate::swoosh);
  for (int i = 0; i < 12; ++i) {
    for (ql::Vec2 at : {leftAt, rightAt}) {
      input().QueueDown(at);
      Frames(1);
      input().QueueUp(at);
      Frames(5);
    }
  }
  EXPECT_EQ(Plays(&MusicVibrate::swoosh), swoosh);
  EXPECT_FALSE(Man(left).firstside1player);
  EXPECT_FALSE(Man(right).firstside2player);
  EXPECT_TRUE(game->Revivemenu->activeInHierarchy());
  // Each runner reads only its own flag: the left runner's firstside2player stays as it was.
  EXPECT_FALSE(Man(left).firstside2player);
  EXPECT_FALSE(Man(right).firstside1player);
}

TEST_F(Slidingman, AHalfsBadgeLightsUpForItsOwnRunnerOnlyAndFades) {
  std::vector<SlideBadge*> badges;
  engine().FindAll(badges);
  ASSERT_EQ(badges.size(), 2u);
  SlideBadge* leftBadge = badges[0]->runner.get() == &Man(left) ? badges[0] : badges[1];
  SlideBadge* rightBadge = leftBadge == badges[0] ? badges[1] : badges[0];
  ASSERT_EQ(rightBadge->runner.get(), &Man(right));
  ql::Image* image = leftBadge->object().Get<ql::Image>();
  ql::Color base = image->color;
  Press("SlideMan.Leftbutton");
  EXPECT_GT(leftBadge->glow(), 0.5f);
  EXPECT_EQ(rightBadge->glow(), 0);
  EXPECT_GT(image->color.r, base.r);
  Frames(static_cast<int>(SlideBadge::kFadeSeconds / kStep) + 1);
  EXPECT_EQ(leftBadge->glow(), 0);
  EXPECT_EQ(image->color, base);
}

TEST_F(Slidingman, TheSlideClosesFrameTimeTimesTenOfTheDistanceAndNeverOvershoots) {
  // Frames are 0.02 s long; the time scale gives each case its frame time.
  const struct { float dt, fraction; } cases[] = {{1.0f / 60, 1.0f / 6}, {0.05f, 0.5f}, {0.1f, 1}, {0.3f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dt);
    Man(left).Leftbutton();
    float from = left->position().x, to = Man(left).targetX();
    engine().SetTimeScale(c.dt / kStep);
    Frames(1);
    EXPECT_NEAR(left->position().x, from + (to - from) * c.fraction, 1e-4f);
    EXPECT_GE(std::fabs(from - to), std::fabs(left->position().x - from) - 1e-5f);
    engine().SetTimeScale(1);
    Frames(100);
  }
}

TEST_F(Slidingman, RowsStandStillUntilTheStartThenRiseAndWrapToTheirBottom) {
  Slidespikes* row = Rows().front();
  ql::Vec3 at = row->object().position();
  Frames(50);
  EXPECT_EQ(row->object().position(), at);
  EXPECT_EQ(game->score, 0);
  game->TapToStart();
  Frames(50);  // one second
  EXPECT_NEAR(row->object().position().y, at.y + row->movespeed, 1e-3f);
  EXPECT_EQ(row->object().position().x, at.x);

  // Exactly at the wrap height a row stays; past it, it jumps to the bottom with the same x.
  const float top = row->minmaxyvalue.x, step = row->movespeed * kStep;
  row->object().SetPosition({at.x, top - step, 0});
  Frames(1);
  EXPECT_NEAR(row->object().position().y, top, 1e-4f);
  Frames(1);
  EXPECT_EQ(row->object().position(), ql::Vec3(at.x, row->minmaxyvalue.y, 0));
  EXPECT_FLOAT_EQ(game->score, 0.5f + 2 * kStep * 0.5f);
}

TEST_F(Slidingman, AWrapShowsTheChildNineTimesInTen) {
  Slidespikes* row = Rows().front();
  ql::Object* thing = row->object().child(0);
  int shown = 0;
  const int kWraps = 4000;
  for (int i = 0; i < kWraps; ++i) {
    row->showOrhide();
    shown += thing->activeSelf();
  }
  EXPECT_NEAR(static_cast<double>(shown) / kWraps, 0.9, 0.015);
  // A hidden child comes back at a later wrap.
  thing->SetActive(false);
  game->TapToStart();
  int back = 0;
  for (int i = 0; i < 20 && !thing->activeSelf(); ++i) {
    row->object().SetPosition({row->startpos.x, row->minmaxyvalue.x + 0.01f, 0});
    Frames(1);
    ++back;
  }
  EXPECT_TRUE(thing->activeSelf());
  EXPECT_LT(back, 20);
}

TEST_F(Slidingman, ACoinIsHiddenNotDestroyedAndCountsAlsoAfterTheEnd) {
  Slidespikes* row = RowWith("coin");
  ASSERT_NE(row, nullptr);
  ql::Object* coin = row->object().child(0);
  game->TapToStart();
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    if (round == 2) {
      game->GameOver();
      game->gameover = true;
      coin->SetActive(true);
    }
    int sound = Plays(&MusicVibrate::coin);
    size_t bursts = engine().CountOfType(typeid(ql::ParticleSystem));
    Meet(*row, left);
    EXPECT_EQ(game->coin, round);
    EXPECT_EQ(Plays(&MusicVibrate::coin), sound + 1);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_FALSE(coin->pendingDestroy());
    EXPECT_EQ(coin->parent(), &row->object());
    EXPECT_EQ(engine().CountOfType(typeid(ql::ParticleSystem)), bursts + 1);
  }
  Frames(60);  // the burst goes by itself
  EXPECT_EQ(engine().CountOfType(typeid(ql::ParticleSystem)), 0u);
}

TEST_F(Slidingman, ASpikeEndsTheRoundAndAnotherAfterTheEndIsSilent) {
  game->TapToStart();
  Frames(5);
  Slidespikes* row = RowWith("obstacles");
  int out = Plays(&MusicVibrate::Out);
  Meet(*row, right);
  EXPECT_TRUE(game->gameover);
  EXPECT_EQ(Plays(&MusicVibrate::Out), out + 1);
  EXPECT_TRUE(game->Revivemenu->activeInHierarchy());
  ql::Object* streaks = right->child(0);
  EXPECT_FALSE(streaks->activeSelf());  // the runner's visual goes with the round
  float score = game->score;
  ql::Vec3 rowAt = row->object().position();
  Frames(30);
  EXPECT_EQ(game->score, score);
  EXPECT_EQ(row->object().position(), rowAt);
  // Sent into another spike while over: GameOver runs again, without the sound.
  int outBefore = Plays(&MusicVibrate::Out);
  int vibrations = engine().System<ql::Device>()->vibrationCount();
  for (Slidespikes* r : Rows())
    if (r != row && r->object().child(0)->CompareTag("obstacles")) {
      Meet(*r, left);
      break;
    }
  EXPECT_EQ(Plays(&MusicVibrate::Out), outBefore);
  EXPECT_EQ(engine().System<ql::Device>()->vibrationCount(), vibrations + 1);
  EXPECT_TRUE(game->Revivemenu->activeInHierarchy());
}

TEST_F(Slidingman, TheRevivalHoldsEveryRowAtItsStartForATenthOfASecond) {
  game->TapToStart();
  Frames(100);  // before the first spikes come by
  Man(left).Leftbutton();
  Frames(30);
  Slidespikes* row = RowWith("obstacles");
  Meet(*row, left);
  ASSERT_TRUE(game->gameover);
  ASSERT_TRUE(game->showrevivemenu);
  Frames(50);  // the offer takes no press for its first second
  game->coin = 3;
  float score = game->score;
  GameManager::singleton->Coin = 50;
  Press("slidegame.paycoinbtn");
  EXPECT_EQ(GameManager::singleton->Coin, 0);
  EXPECT_TRUE(game->continuegaryo);
  EXPECT_FALSE(game->showrevivemenu);
  EXPECT_FALSE(game->Revivemenu->activeInHierarchy());
  // 0.1 s: the rows stand at their starts and nothing scores.
  for (int i = 0; i < 4; ++i) {
    for (Slidespikes* r : Rows()) EXPECT_EQ(r->object().position(), ql::Vec3(r->startpos.x, r->startpos.y, 0));
    EXPECT_TRUE(game->gameover);
    Frames(1);
  }
  Frames(2);
  EXPECT_FALSE(game->gameover);
  EXPECT_FALSE(game->continuegaryo);
  EXPECT_GT(row->object().position().y, row->startpos.y);
  EXPECT_GT(game->score, score);
  EXPECT_LT(game->score, score + 0.1f);
  EXPECT_EQ(game->coin, 3);
  EXPECT_TRUE(Man(left).firstside1player);
  EXPECT_NEAR(left->position().x, -0.75f, 1e-3f);
  // The next spike opens the summary directly.
  Meet(*row, left);
  EXPECT_FALSE(game->Revivemenu->activeInHierarchy());
  EXPECT_TRUE(game->gameovermenu->activeInHierarchy());
  EXPECT_EQ(game->coins->text, "You  got  3 coins");
  EXPECT_EQ(game->scoreLabel->color, ql::Color::White());
  EXPECT_EQ(game->bestLabel->color, ql::Color::White());
}

TEST_F(Slidingman, TheScoreShowsWholePointsAndTheBestIsStoredAsAnInteger) {
  prefs().SetInt("slidemanbest", 1);
  Open(8);
  game = engine().FindFirst<slidegame>();
  EXPECT_EQ(game->bestLabel->text, "1");
  game->TapToStart();
  SlidePilot pilot;                // keeps the runners clear of the spikes
  for (int i = 0; i < 199; ++i) {  // 1.99 points
    pilot.Step(engine());
    Frames(1);
  }
  EXPECT_NEAR(game->score, 1.99f, 1e-3f);
  EXPECT_EQ(game->scoreLabel->text, "1");
  EXPECT_FLOAT_EQ(game->best, game->score);
  EXPECT_EQ(prefs().GetInt("slidemanbest"), 1);
  Frames(2);
  EXPECT_EQ(game->scoreLabel->text, "2");
  EXPECT_EQ(prefs().GetInt("slidemanbest"), 2);
}

TEST_F(Slidingman, TheLayoutIsFairFromTheStartAndAfterARevival) {
  // At the start no spike is on any screen, and a player who reacts within 0.67 s survives.
  for (Slidespikes* r : Rows())
    if (r->object().child(0)->CompareTag("obstacles")) {
      EXPECT_LT(r->object().position().y, -7) << r->object().name();
    }
  SlidePilot pilot;
  game->TapToStart();
  int presses = 0;
  for (int i = 0; i < 5 * 60 * 50 && !game->gameover; ++i) {
    presses += pilot.Step(engine());
    Frames(1);
  }
  EXPECT_FALSE(game->gameover) << "after " << game->score << " points";
  EXPECT_GT(presses, 200);
  EXPECT_GT(game->coin, 20);
  // A revival puts the rows back where the round began, whatever lane each runner is in.
  for (bool flag : {false, true}) {
    game->GameOver();
    game->gameover = true;
    Man(left).firstside1player = flag;
    Man(right).firstside2player = !flag;
    Frames(60);
    game->Continue();
    Frames(6);  // the hold
    for (int i = 0; i < 30 * 50 && !game->gameover; ++i) {
      pilot.Step(engine());
      Frames(1);
    }
    EXPECT_FALSE(game->gameover) << "lanes " << flag;
  }
}

}  // namespace
}  // namespace quillop::test
