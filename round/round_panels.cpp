// What the round's panels show beyond the contract's steps: the round's score and best on the
// summary, the "New best" mark, the doubling offered only with coins to double, the pay control
// drawn disabled while the wallet is short. Scenes built with the shared panels need not name
// these parts: they are found under the panels by name.
#include <initializer_list>
#include <string_view>

#include "round/round_controller.h"
#include "shell/game_manager.h"

namespace quillop {

namespace {
ql::Object* Under(ql::Object* root, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) {
    if (!root) return nullptr;
    root = root->FindChild(n);
  }
  return root;
}

template <class T>
void Fill(ql::Ref<T>& ref, ql::Object* found) {
  if (!ref.get() && found)
    if (T* c = found->Get<T>()) ref = c;
}

void Fill(ql::ObjectRef& ref, ql::Object* found) {
  if (!ref.get() && found) ref = found;
}

constexpr float kDisabledAlpha = 0.45f;
}  // namespace

void RoundController::FindPanelParts() {
  ql::Object* summary = gameovermenu.get();
  ql::Object* offer = Revivemenu.get();
  Fill(summaryscore, Under(summary, {"Card", "RoundScore"}));
  Fill(summarybest, Under(summary, {"Card", "RoundBest"}));
  Fill(newbest, Under(summary, {"Card", "NewBest"}));
  Fill(doublebutton, Under(summary, {"Card", "Double"}));
  Fill(paybutton, Under(offer, {"Card", "Pay"}));
  Fill(shortnotice, Under(offer, {"Card", "Notice"}));
  if (ql::Label* best = bestLabel.get()) Fill(notice, Under(best->object().parent(), {"Notice"}));
}

void RoundController::StyleReviveOffer() {
  ql::Object* pay = paybutton.get();
  if (!pay) return;
  bool affordable = GameManager::singleton && GameManager::singleton->Coin >= kRevivePrice;
  if (auto* group = pay->Get<ql::CanvasGroup>()) group->alpha = affordable ? 1 : kDisabledAlpha;
}

void RoundController::ShowRoundResult() {
  SetText(summaryscore, "Score  " + ScoreText(scoreValue()));
  SetText(summarybest, "Best  " + ScoreText(bestValue() > scoreValue() ? bestValue() : scoreValue()));
  if (ql::Object* mark = newbest.get()) mark->SetActive(std::trunc(scoreValue()) > bestAtStart_);
  const bool doubling = roundCoins() > 0;
  if (ql::Object* d = doublebutton.get()) {
    d->SetActive(doubling);
    // Alone in its row, "Play again" moves to the middle instead of leaving a gap.
    if (ql::Object* again = Under(gameovermenu.get(), {"Card", "Restart"}))
      if (auto* r = again->Get<ql::UiRect>(); r && r->anchoredPosition.x != 0 && !doubling) r->anchoredPosition.x = 0;
  }
}

}  // namespace quillop
