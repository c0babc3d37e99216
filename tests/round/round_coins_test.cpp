// Doubling a round's coins at the limits: a count near the int32 top must never wrap into a loss.
#include <gtest/gtest.h>

#include <limits>

#include "games/balloon/balloon.h"
#include "platform/device/device.h"
#include "platform/prefs/prefs_store.h"
#include "shell/game_manager.h"

namespace quillop {
namespace {

// 2147483647. Adding to a wallet that already holds this much would overflow, so the sum has to
// stop here.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct Round {
  // Declared before the engine, which is given only its raw pointer, so that the store is
  // destroyed after the engine.
  std::unique_ptr<ql::PrefsStore> prefs = ql::PrefsStore::InMemory();
  ql::Engine engine;
  GameManager* wallet = nullptr;
  Balloon* balloon = nullptr;
  Round() {
    engine.AddSystem<ql::Device>(std::make_unique<ql::HeadlessDevice>());
    engine.SetService(prefs.get());
    wallet = &engine.CreateObject("GameManager").Add<GameManager>();
    balloon = &engine.CreateObject("Balloon").Add<Balloon>();
    balloon->gameover = true;
    engine.RunFrame(1.0f / 60);
  }
};

TEST(RoundCoins, DoublingHoldsAtTheTop) {
  // In the first row 7 coins doubled add 14 to 100. In the second, kMax / 2 + 1 is 1073741824,
  // whose double is one past kMax, so the wallet must stop at kMax.
  struct Case {
    int32_t roundCoins, wallet, walletAfterDoubling;
  } cases[] = {
      {7, 100, 114},
      {kMax / 2 + 1, 0, kMax},
      {kMax, 5, kMax},
  };
  for (const Case& c : cases) {
    Round r;
    r.balloon->coin = c.roundCoins;
    // Set directly, over whatever the wallet got at creation, so that the sum starts from a known
    // amount.
    r.wallet->Coin = c.wallet;
    r.balloon->twicecoin();
    EXPECT_EQ(r.wallet->Coin, c.walletAfterDoubling) << c.roundCoins;
  }
}

}  // namespace
}  // namespace quillop
