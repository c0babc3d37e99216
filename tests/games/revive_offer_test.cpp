// The revive offer in every game, played as a player taps: rhythm taps in the middle of the
// screen, where one-touch games are played, keep going for a while after a loss. They must open no
// advert, spend no coin and leave the offer open; the game under the offer sees none of them.
#include <functional>
#include <optional>
#include <string>

#include "game_fixture.h"
#include "games/balloon/balloon.h"
#include "games/circle/circle_ball.h"
#include "games/colour/player.h"
#include "games/dashball/dash_ball.h"
#include "games/hopball/hopball_ball.h"
#include "games/ninjajump/ninja_player.h"
#include "games/slidingman/slide_game.h"
#include "games/stackblocks/blocks_manager.h"
#include "games/tadpole/tadpole_player.h"
#include "games/twocars/twocars_spawner.h"
#include "platform/ads/local_ad_network.h"
#include "platform/ui/ui_system.h"
#include "shell/game_manager.h"

namespace quillop::test {
namespace {

struct GameCase {
  const char* name;
  int scene;
  bool hasStart;        // Colour jump runs at once
  const char* binding;  // the class its panels' buttons call
  std::function<RoundController*(ql::Engine&)> controller;
};

template <class T>
RoundController* Find(ql::Engine& e) {
  return e.FindFirst<T>();
}

const GameCase kGames[] = {
    {"Balloon", 2, true, "Balloon", Find<Balloon>},
    {"Circle", 3, true, "Circle", Find<Circle>},
    {"Colourjump", 4, false, "player", Find<player>},
    {"Dashball", 5, true, "dashball", Find<dashball>},
    {"Hopball", 6, true, "Hopball", Find<Hopball>},
    {"Ninjajump", 7, true, "Ninjajump", Find<Ninjajump>},
    {"Slidingman", 8, true, "slidegame", Find<slidegame>},
    {"Stackblocks", 9, true, "BlocksManager", Find<BlocksManager>},
    {"Tadpole", 10, true, "Tadpole", Find<Tadpole>},
    {"Twocars", 11, true, "Twocarobstspowner", Find<Twocarobstspowner>},
};

class ReviveOffer : public GameFixture, public ::testing::WithParamInterface<GameCase> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open(GetParam().scene);
    round = GetParam().controller(engine());
    ASSERT_NE(round, nullptr);
    if (GetParam().hasStart) round->TapToStart();
    Frames(30);
    GameManager::singleton->Coin = 500;  // enough to pay, so a stray press on Pay would show
  }
  void TearDown() override {
    ResetRun();
    GameFixture::TearDown();
  }
  // The class-wide runs (Colour jump, Stack blocks) start again, as leaving a round does.
  static void ResetRun() {
    player::score = 0;
    BlocksManager::runScore = 0;
    BlocksManager::runCoins = 0;
  }
  void Lose() {
    round->GameOver();
    round->gameover = true;
  }
  // A tap every `every` frames for `frames` frames, across the middle third of the screen's height.
  void RhythmTaps(int frames, int every) {
    const float w = static_cast<float>(screen().width()), h = static_cast<float>(screen().height());
    const ql::Vec2 spots[] = {{0.5f * w, 0.5f * h},
                              {0.2f * w, 0.36f * h},
                              {0.8f * w, 0.64f * h},
                              {0.5f * w, 0.345f * h},
                              {0.5f * w, 0.655f * h}};
    for (int f = 0, i = 0; f < frames; f += every, ++i) {
      ql::Vec2 at = spots[i % 5];
      input().QueueDown(at);
      Frames(1);
      input().QueueUp(at);
      Frames(every - 1);
    }
  }
  RoundController* round = nullptr;
};

TEST_P(ReviveOffer, RhythmTapsAfterALossOpenNoAdvertAndSpendNoCoin) {
  ads().SetFill(true);
  Lose();
  ASSERT_TRUE(round->Revivemenu->activeInHierarchy());
  RhythmTaps(150, 6);  // three seconds, a tap every 0.12 s
  EXPECT_EQ(ads().shown(ql::AdKind::Rewarded), 0);
  EXPECT_EQ(GameManager::singleton->Coin, 500);
  EXPECT_TRUE(round->Revivemenu->activeInHierarchy());
  EXPECT_TRUE(round->showrevivemenu);
}

TEST_P(ReviveOffer, OnlyAPressThatBeganOnceTheOfferWasShownWatchesAnAdvert) {
  Lose();
  Frames(60);  // 1.2 s: shown, and its controls take presses
  auto* ui = engine().System<ql::UiSystem>();
  std::optional<ql::Vec2> watch = ui->FindControlCenter(engine(), std::string(GetParam().binding) + ".watchadbtn");
  ASSERT_TRUE(watch.has_value());
  // Opened again, it fades in again: a finger that went down on Watch before it was fully shown
  // and lifts after does nothing.
  round->Revivemenu->SetActive(false);
  round->Revivemenu->SetActive(true);
  Frames(40);
  input().QueueDown(*watch);
  Frames(30);
  input().QueueUp(*watch);
  Frames(1);
  EXPECT_EQ(ads().shown(ql::AdKind::Rewarded), 0);
  // A press that begins now is the player's choice.
  input().QueueDown(*watch);
  Frames(1);
  input().QueueUp(*watch);
  Frames(3);
  EXPECT_EQ(ads().shown(ql::AdKind::Rewarded), 1);
  EXPECT_EQ(GameManager::singleton->Coin, 500);
}

// A real loss from play, then a revival taken at once or late: the revived round must not be lost
// again before the player can act (half a second with no input).
TEST_P(ReviveOffer, ARevivalAtOnceOrLateIsNotLostAtOnce) {
  for (int waitFrames : {50, 400}) {  // 1 s, as soon as the offer takes a press; and 8 s
    SCOPED_TRACE(waitFrames);
    ResetRun();
    Open(GetParam().scene);
    round = GetParam().controller(engine());
    ASSERT_NE(round, nullptr);
    if (GetParam().hasStart) round->TapToStart();
    GameManager::singleton->Coin = 500;
    const ql::Vec2 centre{screen().width() * 0.5f, screen().height() * 0.5f};
    int frames = 0;
    // A player who taps twice a second and sways the finger, until the round is lost.
    for (; frames < 1500 && !round->Revivemenu->activeInHierarchy(); frames += 25) {
      input().QueueDown(centre);
      Frames(1);
      input().QueueMove(centre + ql::Vec2{frames % 50 ? 60.0f : -60.0f, 0});
      Frames(1);
      input().QueueUp(centre);
      Frames(23);
    }
    // Then no input at all, which loses every game soon (a ball kept aloft falls).
    for (; frames < 4500 && !round->Revivemenu->activeInHierarchy(); ++frames) Frames(1);
    ASSERT_TRUE(round->Revivemenu->activeInHierarchy()) << "never lost in " << frames << " frames";
    Frames(waitFrames);
    round->paycoinbtn();
    Frames(2);
    round = GetParam().controller(engine());  // Stack blocks revives by loading its scene again
    ASSERT_NE(round, nullptr);
    ASSERT_FALSE(round->Revivemenu->activeInHierarchy());
    Frames(25);
    EXPECT_FALSE(round->gameovermenu->activeInHierarchy());
    EXPECT_EQ(GameManager::singleton->Coin, 450);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, ReviveOffer, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<GameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillop::test
