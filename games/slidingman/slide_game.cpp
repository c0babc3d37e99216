/*
 * Counts the score while the round runs and times a revival. Continue raises continuegaryo and
 * leaves gameover set; invokewala clears both after the delay, and scoring resumes.
 */
#include "games/slidingman/slide_game.h"

#include "platform/core/engine.h"

namespace quillop {

void slidegame::OnUpdate() {
  BackKeyStep();  // pays the round's coins; the rest of the frame still runs
  if (gameover) return;
  score += engine().time().deltaTime * 0.5f;
  SetText(scoreLabel, ScoreText(score));
  ApplyBestScore();
}

void slidegame::Continue() {
  continuegaryo = true;
  if (ql::Object* offer = Revivemenu.get()) offer->SetActive(false);
  showrevivemenu = false;
  // The rows return to their starts only while both flags are set, so the delay gives them frames
  // to do it before play resumes.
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
