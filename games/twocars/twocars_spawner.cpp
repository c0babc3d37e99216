/*
 * Runs a round of falling objects. One routine drops an object into the right half and then the
 * left, over and over, while each carobstacle moves itself down and destroys itself below the
 * bottom edge. The gameover flag ties the two together: while it is set, the controller stops the
 * routine every frame and the objects still falling rush off.
 */
#include "games/twocars/twocars_spawner.h"

#include "gamekit/loss_effect.h"
#include "platform/core/engine.h"

namespace quillop {

void Twocarobstspowner::OnUpdate() {
  BackKeyStep();  // pays the round's coins; the rest of the frame still runs
  if (!gameover) {
    SurvivalScoreStep();
  } else {
    StopRoutine(kSpawnRoutine);
  }
}

void Twocarobstspowner::StartSpawning() {
  // Stopping first means a restart waits startwait again and two routines never drop side by side.
  StopRoutine(kSpawnRoutine);
  StartRoutine(kSpawnRoutine);
}

ql::Routine Twocarobstspowner::spownobject() {
  co_await ql::WaitSeconds{startwait};
  for (;;) {
    Drop(OrangeGo, 1);
    co_await ql::WaitSeconds{spownwait};
    Drop(BlueGo, -1);
    co_await ql::WaitSeconds{spownwait};
  }
}

void Twocarobstspowner::Drop(const std::vector<ql::TemplateRef>& templates, float side) {
  ql::Random& random = engine().random();
  // Drawn before the empty check, so an empty list still uses up one random number. Side -1 gives
  // x -0.5 or -1.5.
  float x = side * xposition_[static_cast<size_t>(random.Range(0, 2))];
  if (templates.empty()) return;
  const ql::TemplateRef& chosen =
      templates[static_cast<size_t>(random.Range(0, static_cast<int32_t>(templates.size())))];
  if (ql::Object* t = chosen.get()) engine().Instantiate(*t, {x, kDropHeight, 0});
}

void Twocarobstspowner::Continue() {
  ResumeRound();
  StartSpawning();
}

void Twocarobstspowner::PickUpCarCoin(ql::Object& coinObject, const ql::TemplateRef& burst) {
  PickUpCoin(coinObject, burst);
}

void Twocarobstspowner::CarHitObstacle(ql::Vec3 at) {
  // Tested before LoseRound, so a hit after the round is over plays no second effect.
  if (!gameover) LossEffect::PlayIn(engine(), at);
  LoseRound();
}

void Twocarobstspowner::Describe(ql::ClassBuilder<Twocarobstspowner>& c) {
  DescribeRoundContract(c);
  c.Field("BlueGo", &Twocarobstspowner::BlueGo)
      .Field("OrangeGo", &Twocarobstspowner::OrangeGo)
      .Field("startwait", &Twocarobstspowner::startwait)
      .Field("spownwait", &Twocarobstspowner::spownwait)
      .Field("gameovermenu", &Twocarobstspowner::gameovermenu)
      .Field("scoretxt", &Twocarobstspowner::scoreLabel)
      .Field("twocarsbestxt", &Twocarobstspowner::bestLabel)
      .Field("Score", &Twocarobstspowner::score)
      .Field("twocarbstscore", &Twocarobstspowner::best)
      .RoutineNamed<&Twocarobstspowner::spownobject>(kSpawnRoutine);
}

void carobstacle::OnCreate() {
  value_ = engine().random().Range(kCruiseMin, kCruiseMax);
  speed = kFirstSpeed;  // whatever the scene set
}

void carobstacle::OnUpdate() {
  ql::Engine& e = engine();
  object().Translate(object().rotation().Rotate({0, -speed * e.time().deltaTime, 0}));
  if (object().position().y < kBottom) e.Destroy(object());
  const Twocarobstspowner* round = e.FindFirst<Twocarobstspowner>();
  // Used by the next update's move, which is why the first move runs at kFirstSpeed. At 2.5 units
  // a second, the 10 units from drop height to kBottom take about 4 seconds.
  speed = round && round->gameover ? kRushSpeed : value_;
}

void carobstacle::Describe(ql::ClassBuilder<carobstacle>& c) {
  c.Field("speed", &carobstacle::speed).Field("value", &carobstacle::value_);
}

}  // namespace quillop
