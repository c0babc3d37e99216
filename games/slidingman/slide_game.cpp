/*
 * Runs the round's frame step and its revival. Continue raises continuegaryo and schedules
 * invokewala, which drops it and clears gameover.
 */
#include "games/slidingman/slide_game.h"

#include "platform/core/engine.h"

namespace quillop {

void slidegame::OnUpdate() {
  BackKeyStep();  // pays the round's coins; the rest of the frame still runs
  if (gameover) return;
  SurvivalScoreStep();
}

void slidegame::Continue() {
  continuegaryo = true;
  CloseReviveOffer();
  // Scheduled by name, so the string must match the Op registered in Describe.
  Invoke("invokewala", kReviveHold);
}

void slidegame::invokewala() {
  continuegaryo = false;
  gameover = false;
}

void slidegame::Describe(ql::ClassBuilder<slidegame>& c) {
  DescribeRoundContract(c);
  c.Field("gameovermenu", &slidegame::gameovermenu)
      .Field("textscore", &slidegame::scoreLabel)
      .Field("slidemanbsttxt", &slidegame::bestLabel)
      .Field("score", &slidegame::score)
      .Field("slidemanbst", &slidegame::best)
      .Field("continuegaryo", &slidegame::continuegaryo)
      .Op<&slidegame::invokewala>("invokewala");
}

}  // namespace quillop
