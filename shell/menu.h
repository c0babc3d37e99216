// The hub: wallet and level display, the ten game buttons with their fees, the coin gift, the
// hidden coin grant and the back key.
#pragma once

#include <span>

#include "platform/data/class_registry.h"
#include "platform/ui/label.h"
#include "platform/ui/toast.h"

namespace quillop {

// Scene number and entry fee of each game the hub opens (fee 0: no check at all).
struct GameEntry {
  const char* operation;
  int scene;
  int fee;
};
// In the hub's order (tools/scenes/catalogue.py), which gives the scene numbers.
std::span<const GameEntry> GameTable();
const GameEntry* FindGame(std::string_view operation);

class Menu : public ql::BehaviourOf<Menu> {
 public:
  ql::Ref<ql::RichLabel> cointext;
  ql::Ref<ql::Label> level;
  ql::Ref<ql::Toast> notice;  // "Not enough coins"

  void OnStart() override;
  void OnUpdate() override;

  void Balloon();
  void Circle();
  void Colorbump();
  void Dashball();
  void hopball();
  void NInjaJUmp();
  void SlidingMan();
  void StackBlock();
  void TadPole();
  void Twocars();
  void CoinAd();
  void Cheatcoin();
  void loadmenu();

  int32_t tapCount() const { return tap_; }
  static void Describe(ql::ClassBuilder<Menu>& c);

 private:
  void OpenGame(const char* operation);
  bool CloseSharePanel();
  bool CloseSettingsPanel();
  void RefuseShort(const char* operation);
  int32_t tap_ = 0;  // presses of the hidden coin grant
};

// A game button's fee line: "25 coins", or "free" while the level meter stands at exactly 10.
class GameFee : public ql::BehaviourOf<GameFee> {
 public:
  std::string game;  // the hub operation that opens it, e.g. "Circle"
  ql::Ref<ql::Label> label;
  void OnStart() override;
  void OnUpdate() override;  // the tile dims while the wallet cannot pay the fee
  bool affordable() const;
  static void Describe(ql::ClassBuilder<GameFee>& c);

 private:
  int32_t shownFor_ = -1;  // the balance the tile's look was set for
};

// The level meter as a bar: the fill's width follows the meter when the hub opens.
class LevelBar : public ql::BehaviourOf<LevelBar> {
 public:
  ql::ObjectRef fill;  // a UiRect anchored at the left; its right anchor moves
  void OnStart() override;
  static void Describe(ql::ClassBuilder<LevelBar>& c);
};

}  // namespace quillop
