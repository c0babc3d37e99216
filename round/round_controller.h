// The round contract every game controller shares: game over, the revive offer (by coins or by
// advert), the coin summary, doubling, restart with the interstitial cadence, the back key and
// the best-score rule. A game derives from RoundControllerOf<Game, ScoreType>, registers the
// contract under its own field names (see games/balloon/balloon.cpp) and adds its rules.
#pragma once

#include <cmath>
#include <string>

#include "platform/data/class_registry.h"
#include "platform/ui/ui.h"
#include "round/round_rules.h"

namespace quillop {

class RoundController : public ql::Behaviour {
 public:
  static constexpr int kRevivePrice = 50;
  static constexpr int kRestartsPerInterstitial = 5;

  // Contract fields; the scene sets the panels and labels.
  ql::ObjectRef gameovermenu;     // the coin summary panel
  ql::ObjectRef Revivemenu;       // the revive offer panel
  bool showrevivemenu = true;     // the next GameOver opens the revive offer
  ql::Ref<ql::RichLabel> coins;   // the summary's coin line
  int32_t coin = 0;               // coins picked up in this round
  bool gameover = false;          // the round is not running
  ql::Ref<ql::Label> scoreLabel;  // registered under each game's own name
  ql::Ref<ql::Label> bestLabel;
  ql::TemplateRef pointbreak;  // the burst placed where a coin is picked up
  // What the panels show beyond the contract; found under the panels by name when the scene
  // leaves them unset (round/round_panels.cpp).
  ql::Ref<ql::Label> summaryscore;  // "Score 12" on the summary
  ql::Ref<ql::Label> summarybest;   // "Best 30" on the summary
  ql::ObjectRef newbest;            // the "New best" mark, shown when the round beat the stored best
  ql::ObjectRef doublebutton;       // offered only when there are coins to double
  ql::ObjectRef paybutton;          // drawn disabled while the wallet is short of the price
  ql::Ref<ql::Toast> shortnotice;   // "Not enough coins" on the revive offer
  ql::Ref<ql::Toast> notice;        // over the play field: the doubled coins of the last round

  explicit RoundController(RoundRules rules) : rules_(rules) {}
  RoundController(const RoundController&) = default;
  // Reuse by assignment (kReusedByAssignment in the games) relies on this giving what the copy
  // constructor gives.
  RoundController& operator=(const RoundController&) = default;

  // The contract's operations.
  virtual void GameOver();
  virtual void Gamescreenactive();
  void watchadbtn();
  void paycoinbtn();
  void doublecoinbtn();
  void twicecoin();
  void Restart();
  void TapToStart();
  virtual void Continue() = 0;
  // The summary's home control: leaves the round as the back key does.
  void GoHome();
  // A fatal event ends the round. GameOver still sees gameover clear at the first one, so the
  // Out sound plays once; a later one only vibrates.
  void LoseRound() {
    GameOver();
    gameover = true;
  }

  const RoundRules& rules() const { return rules_; }
  // The stored best when this scene started, before the round could beat it.
  int32_t bestAtStart() const { return bestAtStart_; }

 protected:
  // The first step of every game's frame: true when the back key went home.
  bool BackKeyStep();
  // Continue's first step: the revive offer closes and is not made again this round.
  void CloseReviveOffer() {
    if (ql::Object* offer = Revivemenu.get()) offer->SetActive(false);
    showrevivemenu = false;
  }
  // The same, for a revival that resumes play at once.
  void ResumeRound() {
    gameover = false;
    CloseReviveOffer();
  }
  // Reads the stored best into the best field and label (when the scene starts, and at GameOver).
  void LoadBest();
  // The best-score rule: call where the score changes.
  void ApplyBestScore();
  // Coin pickup shared by the games: sound, count, burst at the coin (pointbreak, or another).
  void PickUpCoin(ql::Object& coinObject) { PickUpCoin(coinObject, pointbreak); }
  void PickUpCoin(ql::Object& coinObject, const ql::TemplateRef& burst);
  void SetBestAlpha(float alpha);
  static void SetText(const ql::Ref<ql::Label>& label, const std::string& text);

  // Hooks for the games whose contract differs (docs/games.md, "The round's panels").
  // Between GameOver's vibration and its best-score step (Colour jump stops its play there).
  virtual void AfterGameOverVibrate() {}
  // Between TapToStart's two steps (Two cars starts its spawning routine there).
  virtual void OnTapToStart() {}
  // After Restart, twicecoin, GoHome or the back key paid the round's coins: class-wide scores
  // and coins (Colour jump, Stack blocks) are reset here.
  virtual void OnRoundLeft() {}
  // The round's coins: `coin`, or a class-wide count that survives a reload (Stack blocks).
  virtual int32_t& roundCoins() { return coin; }

  // What the score looks like to the shared steps.
  virtual double scoreValue() const = 0;
  virtual double bestValue() const = 0;
  virtual void setBestValue(double best) = 0;
  virtual int32_t& restartCounter() = 0;

  void OnStart() override { LoadBest(); }

 private:
  void FindPanelParts();
  void StyleReviveOffer();
  void ShowRoundResult();
  RoundRules rules_;
  bool started_ = false;
  int32_t bestAtStart_ = 0;
  // Coins a doubling paid, shown by the reloaded scene; one slot for the whole app.
  static inline int32_t doubledForNextScene_ = 0;
  static inline int32_t runBestAtStart_ = 0;  // the stored best when the running score was 0
};

// Shows a score as its integer part: plain digits, a float truncated toward zero.
std::string ScoreText(double score);

// The score's type and the class-wide restart counter, one per game class.
template <class Game, class Score>
class RoundControllerOf : public ql::BehaviourOf<Game, RoundController> {
 public:
  static inline int32_t loadcount = 0;  // restarts since launch; never stored
  Score score = 0;
  Score best = 0;

  explicit RoundControllerOf(RoundRules rules) : ql::BehaviourOf<Game, RoundController>(rules) {}

 protected:
  // The games scored by time: half a point a second survived, shown and held to the best.
  void SurvivalScoreStep() {
    score += this->engine().time().deltaTime * 0.5f;
    this->SetText(this->scoreLabel, ScoreText(score));
    this->ApplyBestScore();
  }
  double scoreValue() const override { return static_cast<double>(score); }
  double bestValue() const override { return static_cast<double>(best); }
  void setBestValue(double b) override { best = static_cast<Score>(b); }
  int32_t& restartCounter() override { return loadcount; }
};

// The contract's names that a controller may lack: Colour jump's ball has no waiting flag, no
// start operation and no coin burst; Stack blocks registers its own class-wide "coin".
struct ContractNames {
  bool coin = true;
  bool gameover = true;
  bool TapToStart = true;
  bool pointbreak = true;
};

// Registers the contract's operations and its shared fields under their common names; the game
// adds its own names for the score, best, labels and panels.
template <class Game>
void DescribeRoundContract(ql::ClassBuilder<Game>& c, ContractNames names = {}) {
  c.Field("Revivemenu", &RoundController::Revivemenu)
      .Field("showrevivemenu", &RoundController::showrevivemenu)
      .Field("coins", &RoundController::coins);
  if (names.coin) c.Field("coin", &RoundController::coin);
  if (names.gameover) c.Field("gameover", &RoundController::gameover);
  if (names.pointbreak) c.Field("pointbreak", &RoundController::pointbreak);
  c.Field("summaryscore", &RoundController::summaryscore)
      .Field("summarybest", &RoundController::summarybest)
      .Field("newbest", &RoundController::newbest)
      .Field("doublebutton", &RoundController::doublebutton)
      .Field("paybutton", &RoundController::paybutton)
      .Field("shortnotice", &RoundController::shortnotice)
      .Field("notice", &RoundController::notice)
      .Static("loadcount", &Game::loadcount)
      .template Op<&RoundController::GameOver>("GameOver")
      .template Op<&RoundController::Gamescreenactive>("Gamescreenactive")
      .template Op<&RoundController::watchadbtn>("watchadbtn")
      .template Op<&RoundController::paycoinbtn>("paycoinbtn")
      .template Op<&RoundController::doublecoinbtn>("doublecoinbtn")
      .template Op<&RoundController::twicecoin>("twicecoin")
      .template Op<&RoundController::Restart>("Restart");
  if (names.TapToStart) c.template Op<&RoundController::TapToStart>("TapToStart");
  c.template Op<&RoundController::Continue>("Continue").template Op<&RoundController::GoHome>("GoHome");
}

}  // namespace quillop
