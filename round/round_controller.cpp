/*
 * Takes a round from its first frame to the scene load that ends it. GameOver opens either the
 * revive offer or the summary; Restart, twicecoin and GoHome then leave the round. Picked-up coins
 * stay in roundCoins() and reach the wallet only on those exits, before OnRoundLeft, which may
 * reset them. Static fields carry the doubled sum and the run's starting best across the reload.
 */
#include "round/round_controller.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "shell/admanager.h"
#include "shell/app_services.h"
#include "shell/game_manager.h"
#include "shell/music_vibrate.h"

namespace quillop {

namespace {
void AddToWallet(int amount) {
  if (GameManager::singleton) GameManager::singleton->AddCoin(amount);
}

ql::Label* LabelOf(const ql::Ref<ql::Label>& r) { return r.get(); }
}  // namespace

std::string ScoreText(double score) { return std::to_string(static_cast<long long>(std::trunc(score))); }

void RoundController::SetText(const ql::Ref<ql::Label>& label, const std::string& text) {
  if (ql::Label* l = LabelOf(label); l && l->text != text) l->text = text;
}

void RoundController::SetBestAlpha(float alpha) {
  ql::Label* l = bestLabel.get();
  if (!l) return;
  if (auto* group = l->object().Get<ql::CanvasGroup>()) group->alpha = alpha;
}

void RoundController::LoadBest() {
  setBestValue(PrefsOf(engine()).GetInt(rules_.bestKey));
  SetText(bestLabel, ScoreText(bestValue()));
  if (started_) return;
  // The first read is the scene's start.
  started_ = true;
  // A run whose class-wide score survives a reload (a revival by reloading) keeps the best it
  // started against.
  if (scoreValue() == 0) runBestAtStart_ = static_cast<int32_t>(bestValue());
  // ApplyBestScore raises the best during play, so the summary needs this earlier value: with 30
  // stored and a score of 35, the mark tests 35 > 30, not 35 > 35.
  bestAtStart_ = runBestAtStart_;
  FindPanelParts();
  if (doubledForNextScene_ > 0) {
    if (ql::Toast* t = notice.get()) {
      char text[40];
      std::snprintf(text, sizeof text, "Coins doubled: +%d", static_cast<int>(doubledForNextScene_));
      t->Show(text);
    }
    // Cleared even when the scene has no notice, so a later scene cannot announce old coins.
    doubledForNextScene_ = 0;
  }
}

void RoundController::ApplyBestScore() {
  // A tie writes nothing to the store.
  if (scoreValue() <= bestValue()) return;
  setBestValue(scoreValue());
  // A float score is stored as its integer part.
  PrefsOf(engine()).SetInt(rules_.bestKey, static_cast<int32_t>(std::trunc(scoreValue())));
}

void RoundController::GameOver() {
  // GameOver reads gameover but does not set it; a game that raises the flag first silences
  // kUnlessOver.
  if (rules_.outSound == OutSound::kAlways || (rules_.outSound == OutSound::kUnlessOver && !gameover))
    PlayEffect(engine(), &MusicVibrate::Out);
  VibrateUnlessSilent(engine());
  AfterGameOverVibrate();
  if (rules_.readBestOnGameOver)
    LoadBest();
  else
    SetText(bestLabel, ScoreText(bestValue()));
  if (showrevivemenu) {
    if (ql::Object* offer = Revivemenu.get()) offer->SetActive(true);
    StyleReviveOffer();
  } else {
    Gamescreenactive();
  }
}

void RoundController::Gamescreenactive() {
  if (ql::RichLabel* l = coins.get()) {
    // Written into the label's own storage: a round's end allocates nothing.
    char text[48];
    std::snprintf(text, sizeof text, "You  got  %d coins", static_cast<int>(roundCoins()));
    l->text.assign(text);
  }
  // Spends the offer: while this stays false, the next GameOver goes straight to the summary.
  showrevivemenu = false;
  if (ql::Object* summary = gameovermenu.get()) summary->SetActive(true);
  SetBestAlpha(1);
  if (ql::Object* offer = Revivemenu.get()) offer->SetActive(false);
  if (rules_.whitenOnSummary) {
    const ql::Color white = ql::Color::White();
    if (ql::Label* best = bestLabel.get()) {
      best->color = white;
      if (ql::Image* image = best->object().GetInChildren<ql::Image>()) image->color = white;
    }
    if (ql::Label* s = scoreLabel.get()) s->color = white;
  }
  ShowRoundResult();
}

void RoundController::watchadbtn() {
  if (Admanager* ads = engine().FindFirst<Admanager>()) {
    // The key must be in place before the advert shows, because the reward handler reads it to
    // choose between Continue and twicecoin.
    ads->kwala = "CONTINUE";
    ads->UserChoseToWatchAd();
  }
}

void RoundController::paycoinbtn() {
  if (!GameManager::singleton) return;
  // A wallet of exactly 50 can pay and drops to 0; 49 is refused and nothing is charged.
  if (GameManager::singleton->Coin < kRevivePrice) {
    StyleReviveOffer();
    if (ql::Toast* t = shortnotice.get()) t->Show("Not enough coins");
    if (ql::Object* pay = paybutton.get())
      if (auto* shake = pay->Get<ql::Shake>()) shake->Play();
    return;
  }
  AddToWallet(-kRevivePrice);
  Continue();
}

void RoundController::doublecoinbtn() {
  if (Admanager* ads = engine().FindFirst<Admanager>()) {
    ads->kwala = "2X";
    ads->UserChoseToWatchAd();
  }
}

void RoundController::twicecoin() {
  // Saturating: a round's count comes from play, and an overflow would take coins away.
  doubledForNextScene_ = ql::SaturatingAdd(roundCoins(), roundCoins());
  AddToWallet(doubledForNextScene_);
  OnRoundLeft();
  engine().LoadScene(engine().activeScene());
}

void RoundController::Restart() {
  AddToWallet(roundCoins());
  OnRoundLeft();
  engine().LoadScene(engine().activeScene());
  int32_t& count = restartCounter();
  // The counter runs from 0 to 4: four restarts raise it, and the fifth finds 4, resets it and
  // asks for the interstitial.
  if (count == kRestartsPerInterstitial - 1) {
    count = 0;
    if (Admanager* ads = engine().FindFirst<Admanager>()) ads->ShowFullScreenAds();
  } else {
    ++count;
  }
}

void RoundController::TapToStart() {
  // Lowering the flag also lets StartOverlay hide itself on its next update.
  gameover = false;
  OnTapToStart();
  SetBestAlpha(0);
}

void RoundController::GoHome() {
  if (rules_.backKeyPaysCoins) AddToWallet(roundCoins());
  OnRoundLeft();
  engine().LoadScene(1);
}

bool RoundController::BackKeyStep() {
  ql::Input* in = engine().System<ql::Input>();
  if (!in || !in->hasBackKey() || !in->backPressed()) return false;
  GoHome();
  return true;
}

void RoundController::PickUpCoin(ql::Object& coinObject, const ql::TemplateRef& burst) {
  PlayEffect(engine(), &MusicVibrate::coin);
  roundCoins() = ql::SaturatingAdd(roundCoins(), 1);
  // The position is read before the coin is destroyed, since the burst needs it afterwards.
  ql::Vec3 at = coinObject.position();
  engine().Destroy(coinObject);
  if (ql::Object* b = burst.get()) engine().Instantiate(*b, at);
}

}  // namespace quillop
