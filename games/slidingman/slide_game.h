// Sliding man game: two runners, one on-screen half each, slide between two places to dodge the
// spikes on rows that scroll upward and wrap. This is the round controller; the score is half a
// point per second survived.
#pragma once

#include "round/round_controller.h"

namespace quillop {

class slidegame : public RoundControllerOf<slidegame, float> {
 public:
  static constexpr float kReviveHold = 0.1f;  // seconds the rows stay at their starts on a revival

  bool continuegaryo = false;  // a revival is under way: the rows are held at their starts

  slidegame() : RoundControllerOf(RoundRules{"slidemanbest", /*backKeyPaysCoins=*/true, /*whitenOnSummary=*/true}) {}
  slidegame(const slidegame&) = default;

  void OnUpdate() override;
  void Continue() override;
  // Ends a revival: called by the delayed call "invokewala".
  void invokewala();

  static void Describe(ql::ClassBuilder<slidegame>& c);
};

}  // namespace quillop
