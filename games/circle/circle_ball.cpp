#include "games/circle/circle_ball.h"

#include <algorithm>

#include "gamekit/loss_effect.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "shell/music_vibrate.h"

namespace quillop {

void Circle::OnStart() {
  LoadBest();
  rb = object().Get<ql::Rigidbody2D>();
  if (ql::Rigidbody2D* b = rb.get()) b->SetGravityScale(0);
}

void Circle::OnUpdate() {
  BackKeyStep();  // pays nothing in this game; the rest of the frame still runs
  if (gameover) return;
  ql::Rigidbody2D* b = rb.get();
  if (!b) return;
  if (!InsideCorridor(object().position())) {
    Lose("the corridor");
    return;
  }
  if (b->gravityScale == kFlyingGravity) {
    SurvivalScoreStep();
  }
  const ql::Input* in = engine().System<ql::Input>();
  if (!in || !in->pointerPressed()) return;
  if (b->gravityScale != kFlyingGravity) b->SetGravityScale(kFlyingGravity);
  b->AddForce(jumpforce * power);
  speedcontroller();
  PlayEffect(engine(), &MusicVibrate::tap);
}

// Limits both axes to one range, so a press also raises a velocity below `kTapSpeedMin`.
// `currentvelocity` keeps the limited result.
void Circle::speedcontroller() {
  ql::Rigidbody2D* b = rb.get();
  if (!b) return;
  ql::Vec2 v = b->velocity();
  v.x = std::clamp(v.x, kTapSpeedMin, kTapSpeedMax);
  v.y = std::clamp(v.y, kTapSpeedMin, kTapSpeedMax);
  currentvelocity = v;
  b->SetVelocity(v);
}

// Tests the ball's centre, without its radius; the edges count as inside, and there is no limit at
// the far end of x.
bool Circle::InsideCorridor(ql::Vec3 p) const {
  return p.y >= corridorBottom && p.y <= corridorTop && p.x >= courseStart;
}

void Circle::Lose(const std::string& what) {
  engine().log().Write({"Circle: the ball hit '", what, "'"});
  if (!gameover) LossEffect::PlayIn(engine(), object().position());
  LoseRound();
}

void Circle::OnCollisionEnter2D(const ql::Contact2D& contact) {
  if (contact.other->CompareTag("obstacles")) Lose(contact.other->name());
}

void Circle::OnTriggerEnter2D(const ql::Contact2D& contact) {
  if (contact.other->CompareTag("coin")) PickUpCoin(*contact.other);
}

void Circle::Continue() {
  ResumeRound();
  if (ql::Rigidbody2D* b = rb.get()) {
    b->SetGravityScale(0);
    // Still until the next tap: with the falling speed it kept, the ball met the floor again a
    // moment after the revival, before the player could act.
    b->SetVelocity({0, 0});
  }
  ql::Vec3 p = object().position();
  // One unit up, but never outside the corridor: a ball that left it comes back just inside.
  float low = corridorBottom + radius + kReviveClearance, high = corridorTop - radius - kReviveClearance;
  float y = low < high ? std::clamp(p.y + 1, low, high) : p.y + 1;
  object().SetPosition({std::max(p.x, courseStart + radius), y, 0});
}

void Circle::Describe(ql::ClassBuilder<Circle>& c) {
  DescribeRoundContract(c);
  c.Field("jumpforce", &Circle::jumpforce)
      .Field("currentvelocity", &Circle::currentvelocity)
      .Field("power", &Circle::power)
      .Field("corridorBottom", &Circle::corridorBottom)
      .Field("corridorTop", &Circle::corridorTop)
      .Field("courseStart", &Circle::courseStart)
      .Field("radius", &Circle::radius)
      .Field("gameovermenu", &Circle::gameovermenu)
      .Field("textscore", &Circle::scoreLabel)
      .Field("circlebsttxt", &Circle::bestLabel)
      .Field("score", &Circle::score)
      .Field("circlebst", &Circle::best)
      .Op<&Circle::speedcontroller>("speedcontroller");
}

}  // namespace quillop
