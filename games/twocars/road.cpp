/*
 * Animates the road and the pads from state owned elsewhere: the round's gameover flag and each
 * car's target lane. Neither behaviour changes the game.
 */
#include "games/twocars/road.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace quillop {

void RoadScroll::OnUpdate() {
  const RoundController* r = round.get();
  if (!r || r->gameover || period <= 0) return;
  // Wrapping keeps the offset below one period: 1.19 + 0.05 becomes 0.04 when the period is 1.2.
  offset_ = std::fmod(offset_ + speed * engine().time().deltaTime, period);
  ql::Vec3 p = object().localPosition();
  object().SetLocalPosition({p.x, -offset_, p.z});
}

void RoadScroll::Describe(ql::ClassBuilder<RoadScroll>& c) {
  c.Field("round", &RoadScroll::round).Field("speed", &RoadScroll::speed).Field("period", &RoadScroll::period);
}

void CarPad::OnUpdate() {
  const TwoCars* c = car.get();
  if (!c) return;
  float target = c->TargetX();
  // The first update only records the target, so the pad does not flash at the start.
  if (seen_ && target != lastTarget_) flash_ = 1;
  lastTarget_ = target;
  seen_ = true;
  flash_ = std::max(0.0f, flash_ - fadePerSecond * engine().time().deltaTime);
  // With restAlpha 0.25, a half-faded flash of 0.5 gives 0.625.
  if (ql::Image* g = glow.get()) g->color.a = restAlpha + (1 - restAlpha) * flash_;
  if (ql::Label* a = arrow.get()) a->SetText(c->OtherLaneX() > target ? "\u25B6" : "\u25C0");
}

void CarPad::Describe(ql::ClassBuilder<CarPad>& c) {
  c.Field("car", &CarPad::car)
      .Field("glow", &CarPad::glow)
      .Field("arrow", &CarPad::arrow)
      .Field("restAlpha", &CarPad::restAlpha)
      .Field("fadePerSecond", &CarPad::fadePerSecond);
}

}  // namespace quillop
