/*
 * Runs the hub: a game button's operation goes through one path that finds its table entry, checks
 * the purse, charges the fee and loads the scene. The tiles' fee lines read the same table and the
 * same shared GameManager, so what a tile shows and what a press charges come from one source.
 * Without a GameManager the hub still opens games, uncharged. The coin advert leaves a key on the
 * advert service, which pays out later.
 */
#include "shell/menu.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_rect.h"
#include "shell/admanager.h"
#include "shell/game_manager.h"
#include "shell/share.h"
#include "shell/sound_vibrate.h"

namespace quillop {

namespace {
// Operation, scene number, fee. Lookups compare the operation exactly, case included, so "hopball"
// is found and "Hopball" is not.
constexpr GameEntry kGameTable[] = {
    {"Balloon", 2, 0},    {"Circle", 3, 25},     {"Colorbump", 4, 25},  {"Dashball", 5, 20}, {"hopball", 6, 25},
    {"NInjaJUmp", 7, 25}, {"SlidingMan", 8, 20}, {"StackBlock", 9, 30}, {"TadPole", 10, 20}, {"Twocars", 11, 75}};
}  // namespace

std::span<const GameEntry> GameTable() { return kGameTable; }

// Returns a pointer into the static table, valid for the whole run, or null for an unknown
// operation.
const GameEntry* FindGame(std::string_view operation) {
  for (const GameEntry& g : kGameTable)
    if (operation == g.operation) return &g;
  return nullptr;
}

namespace {
// Compared with == elsewhere, which works because GrowLevel clamps a step past the top to exactly
// 10.
constexpr float kFreeLevel = 10.0f;
// Cuts toward zero, so a level of 9.99 reads "9" and "10" appears only once the meter is full.
std::string Whole(float v) { return std::to_string(static_cast<long long>(std::trunc(v))); }
}  // namespace

void Menu::OnStart() {
  GameManager* gm = GameManager::singleton;
  if (!gm) return;
  if (ql::RichLabel* c = cointext.get()) c->SetText(std::to_string(gm->Coin));
  if (ql::Label* l = level.get()) l->SetText(Whole(gm->Level));  // only here, not every frame
}

void Menu::OnUpdate() {
  GameManager* gm = GameManager::singleton;
  if (gm)
    if (ql::RichLabel* c = cointext.get()) c->SetText(std::to_string(gm->Coin));
  // The && chain stops at the first panel that closes: one press shuts the share panel or, failing
  // that, the settings panel, and quits only when neither was open.
  const ql::Input* in = engine().System<ql::Input>();
  // A dialog on screen takes the back key first; only the bare hub quits.
  if (in && in->hasBackKey() && in->backPressed() && !CloseSharePanel() && !CloseSettingsPanel())
    engine().RequestQuit();
}

void Menu::RefuseShort(const char* operation) {
  if (ql::Toast* t = notice.get()) t->Show("Not enough coins");
  // Straight over the type index, no list: playing a shake adds and removes no behaviour.
  engine().ForEachOfType(typeid(GameFee), [&](ql::Behaviour& b) {
    auto& fee = static_cast<GameFee&>(b);
    if (fee.game == operation && fee.object().parent())
      if (auto* shake = fee.object().parent()->Get<ql::Shake>()) shake->Play();
  });
}

namespace {
// Closes the open panel that carries a live T; false when none is open.
template <class T>
bool ClosePanelOf(ql::Engine& engine) {
  T* panel = engine.FindFirst<T>();
  if (!panel) return false;
  panel->object().SetActive(false);
  return true;
}
}  // namespace

bool Menu::CloseSharePanel() { return ClosePanelOf<Share>(engine()); }
bool Menu::CloseSettingsPanel() { return ClosePanelOf<SoundVibrate>(engine()); }

// Circle costs 25: with 30 coins and the level at 4, the wallet drops to 5 and scene 3 loads; 25
// coins are just enough; 24 are refused and no scene loads. At level 10 nothing is charged.
void Menu::OpenGame(const char* operation) {
  const GameEntry* game = FindGame(operation);
  GameManager* gm = GameManager::singleton;
  if (!game) return;
  if (game->fee > 0 && gm && gm->Level != kFreeLevel) {
    if (gm->Coin < game->fee) {
      RefuseShort(operation);
      return;
    }
    gm->AddCoin(-game->fee);
  }
  engine().LoadScene(game->scene);
}

void Menu::Balloon() { OpenGame("Balloon"); }
void Menu::Circle() { OpenGame("Circle"); }
void Menu::Colorbump() { OpenGame("Colorbump"); }
void Menu::Dashball() { OpenGame("Dashball"); }
void Menu::hopball() { OpenGame("hopball"); }
void Menu::NInjaJUmp() { OpenGame("NInjaJUmp"); }
void Menu::SlidingMan() { OpenGame("SlidingMan"); }
void Menu::StackBlock() { OpenGame("StackBlock"); }
void Menu::TadPole() { OpenGame("TadPole"); }
void Menu::Twocars() { OpenGame("Twocars"); }

void Menu::CoinAd() {
  if (Admanager* ads = engine().FindFirst<Admanager>()) {
    // Set before the advert is shown, because the reward handler reads the key when the reward
    // arrives; "PAISA" pays 50 coins.
    ads->kwala = "PAISA";
    ads->UserChoseToWatchAd();
  }
}

void Menu::Cheatcoin() {
  GameManager* gm = GameManager::singleton;
  if (!gm || gm->Coin > 4999) return;
  // Presses 1 to 25 only count; the 26th grants 1000 and starts over. Above 4999 coins a press is
  // not even counted.
  if (tap_ == 25) {
    tap_ = 0;
    gm->AddCoin(1000);
  } else {
    ++tap_;
  }
}

void Menu::loadmenu() { CloseSharePanel(); }

void Menu::Describe(ql::ClassBuilder<Menu>& c) {
  c.Field("cointext", &Menu::cointext)
      .Field("level", &Menu::level)
      .Field("notice", &Menu::notice)
      .Field("tap", &Menu::tap_);
  c.Op<&Menu::Balloon>("Balloon")
      .Op<&Menu::Circle>("Circle")
      .Op<&Menu::Colorbump>("Colorbump")
      .Op<&Menu::Dashball>("Dashball")
      .Op<&Menu::hopball>("hopball")
      .Op<&Menu::NInjaJUmp>("NInjaJUmp")
      .Op<&Menu::SlidingMan>("SlidingMan")
      .Op<&Menu::StackBlock>("StackBlock")
      .Op<&Menu::TadPole>("TadPole")
      .Op<&Menu::Twocars>("Twocars")
      .Op<&Menu::CoinAd>("CoinAd")
      .Op<&Menu::Cheatcoin>("Cheatcoin")
      .Op<&Menu::loadmenu>("loadmenu");
}

void GameFee::OnStart() {
  GameManager* gm = GameManager::singleton;
  ql::Label* l = label.get();
  const GameEntry* entry = FindGame(game);
  if (!l || !entry) return;
  bool free = entry->fee == 0 || (gm && gm->Level == kFreeLevel);
  l->SetText(free ? "free" : std::to_string(entry->fee) + " coins");
  // Sets the tile's look now instead of at the first update.
  OnUpdate();
}

// Repeats OpenGame's test without charging, so keep the two in step. An unknown game counts as
// affordable.
bool GameFee::affordable() const {
  GameManager* gm = GameManager::singleton;
  const GameEntry* entry = FindGame(game);
  if (!gm || !entry || entry->fee == 0 || gm->Level == kFreeLevel) return true;
  return gm->Coin >= entry->fee;
}

void GameFee::OnUpdate() {
  GameManager* gm = GameManager::singleton;
  int32_t coins = gm ? gm->Coin : 0;
  // The look is redone only when the balance changes; shownFor_ starts at -1, so an empty wallet
  // still gets its first pass.
  if (coins == shownFor_) return;
  shownFor_ = coins;
  ql::Object* tile = object().parent();
  if (auto* group = tile ? tile->Get<ql::CanvasGroup>() : nullptr) group->alpha = affordable() ? 1.0f : 0.45f;
}

void GameFee::Describe(ql::ClassBuilder<GameFee>& c) {
  c.Field("game", &GameFee::game).Field("label", &GameFee::label);
}

void LevelBar::OnStart() {
  GameManager* gm = GameManager::singleton;
  ql::Object* f = fill.get();
  if (!gm || !f) return;
  if (auto* rect = f->Get<ql::UiRect>()) {
    float share = std::clamp(gm->Level / kFreeLevel, 0.0f, 1.0f);
    // Scales the room right of the left anchor: with that anchor at 0.1 and level 5, the right one
    // lands at 0.1 + 0.9 * 0.5 = 0.55.
    rect->anchorMax.x = rect->anchorMin.x + (1.0f - rect->anchorMin.x) * share;
  }
}

void LevelBar::Describe(ql::ClassBuilder<LevelBar>& c) { c.Field("fill", &LevelBar::fill); }

}  // namespace quillop
