/*
 * Runs a hop ball round from the ball itself. A tap turns gravity on and gives the ball a fixed
 * speed; entering a basket's zone scores, opens that basket and places the next one with a coin,
 * while touching an obstacle ends the round. newestBasketX_ links these paths: placing a basket
 * writes it, and the frame update compares the ball with it to replace a missed basket. found_ is
 * a scratch list shared by the tag lookups, so its contents mean nothing once the method that
 * filled it returns.
 */
#include "games/hopball/hopball_ball.h"

#include <algorithm>
#include <vector>

#include "gamekit/circle_camera.h"
#include "gamekit/kept_storage.h"
#include "gamekit/loss_effect.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "shell/music_vibrate.h"

namespace quillop {

// Equal bounds return at once, without a draw. For 30 and -30 steps is 0 to 59, so the result runs
// from 30 down to -29.
int32_t DrawFromTo(ql::Random& random, int32_t first, int32_t second) {
  if (first == second) return first;
  int32_t steps = random.Range(0, second > first ? second - first : first - second);
  return second > first ? first + steps : first - steps;
}

void Hopball::OnStart() {
  LoadBest();
  rb = object().Get<ql::Rigidbody2D>();
  // Without gravity the ball hangs in place until the first tap.
  if (ql::Rigidbody2D* b = rb.get()) b->SetGravityScale(0);
  KeptList<&Hopball::found_>::Take(*this);
  engine().FindAllWithTag("Scored", found_);
  // Starting from the ball's own x gives a usable value even when the scene holds no basket, and
  // ignores baskets behind the ball.
  newestBasketX_ = object().position().x;
  for (const ql::Object* o : found_) newestBasketX_ = std::max(newestBasketX_, o->position().x);
}

void Hopball::OnUpdate() {
  BackKeyStep();  // pays the round's coins; the rest of the frame still runs
  if (gameover) return;
  if (score > 0) SetBestAlpha(0);
  // Baskets come only with a score: one missed would leave nothing ahead to score in.
  if (object().position().x > newestBasketX_ + kPassedBy) spownfullObject();
  const ql::Input* in = engine().System<ql::Input>();
  ql::Rigidbody2D* b = rb.get();
  if (!b || !in || !in->pointerPressed()) return;
  if (b->gravityScale != kFlyingGravity) b->SetGravityScale(kFlyingGravity);
  b->AddForce(jumpforce * power);
  speedcontroller();
  PlayEffect(engine(), &MusicVibrate::tap);
}

// Both limits are 2, so the clamp turns any velocity into (2, 2): a ball falling at -6 leaves the
// tap rising at 2. Should the limits be set apart, the minimum must stay the lower one, as
// std::clamp requires.
void Hopball::speedcontroller() {
  ql::Rigidbody2D* b = rb.get();
  if (!b) return;
  currentvelocity = b->velocity();
  currentvelocity.x = std::clamp(currentvelocity.x, kTapSpeedMin, kTapSpeedMax);
  currentvelocity.y = std::clamp(currentvelocity.y, kTapSpeedMin, kTapSpeedMax);
  b->SetVelocity(currentvelocity);
}

void Hopball::OnCollisionEnter2D(const ql::Contact2D& contact) {
  PlayEffect(engine(), &MusicVibrate::tak);
  if (!contact.other->CompareTag("obstacles")) return;
  engine().log().Write("gameover");
  // Tested before LoseRound, so a hit after the round has ended brings no second effect.
  if (!gameover) LossEffect::PlayIn(engine(), object().position());
  LoseRound();
}

void Hopball::OnTriggerEnter2D(const ql::Contact2D& contact) {
  ql::Object& other = *contact.other;
  if (other.CompareTag("coin")) PickUpCoin(other);
  if (other.CompareTag("Scored")) ScoreBasket(other);
}

void Hopball::ScoreBasket(ql::Object& basket) {
  PlayEffect(engine(), &MusicVibrate::score);
  // Raised before the next basket is placed, because its tilt is drawn from the new score: the
  // fifth point brings the first tilted basket.
  ++score;
  SetText(scoreLabel, ScoreText(score));
  ApplyBestScore();
  // The ball drops through a scored basket: its zone, floor and rims stop colliding.
  for (const auto& c : basket.components())
    if (auto* box = dynamic_cast<ql::BoxCollider2D*>(c.get())) box->SetEnabled(false);
  // The order of the children matters: the first two are the rims, the third is the one FadeBasket
  // swells.
  for (size_t i = 0; i < 2; ++i)
    if (ql::Object* rim = basket.child(i))
      if (auto* box = rim->Get<ql::BoxCollider2D>()) box->SetEnabled(false);
  spownfullObject();
  CoinNikalo();
  StartRoutine(FadeBasket(&basket), "FadeBasket");
}

// Scores up to 4 give an upright basket without a draw, 5 to 9 lean it one way, and from 10 it may
// lean either way.
float Hopball::DrawTilt(int32_t forScore) {
  if (forScore < kTiltFrom) return 0;
  // The bounds come in reversed order: 30 down to 1, or 30 down to -29.
  int32_t to = forScore < kTiltBothWaysFrom ? 0 : -30;
  return static_cast<float>(DrawFromTo(engine().random(), 30, to));
}

void Hopball::spownfullObject() {
  ql::Object* basket = FullObject.get();
  if (!basket) return;
  ql::Vec3 ball = object().position();
  // The integer draw leaves out its upper bound, so y is -2, -1, 0 or 1.
  float y = static_cast<float>(engine().random().Range(-2, 2));
  ql::Quat tilt = ql::Quat::FromEuler({0, 0, DrawTilt(score)});
  engine().Instantiate(*basket, {ball.x + kBasketAhead, y, 0}, tilt);
  // Measured from the ball, not from the last basket: a ball at x = 10 gets a basket at 16, and
  // counts as past it beyond 17.8.
  newestBasketX_ = ball.x + kBasketAhead;
  DropCoinsBehind();
}

void Hopball::DropCoinsBehind() {
  // The ball only moves on: a coin as far behind it as a removed basket can never be picked up,
  // and a long round would otherwise gather every coin it flew past.
  KeptList<&Hopball::found_>::Take(*this);
  engine().FindAllWithTag("coin", found_);
  const float behind = object().position().x - kCoinsKeptBehind;
  for (ql::Object* o : found_)
    if (o->position().x < behind) engine().Destroy(*o);
}

void Hopball::CoinNikalo() {
  ql::Object* coinTemplate = Coin.get();
  if (!coinTemplate) return;
  ql::Vec3 ball = object().position();
  float a = engine().random().Range(3.5f, 4.5f);
  float b = engine().random().Range(1.0f, 2.0f);
  engine().Instantiate(*coinTemplate, {ball.x + a, ball.y + b, 0});
}

Hopball::~Hopball() {
  KeptList<&Hopball::found_>::Give(*this);
  KeptList<&Hopball::sprites_>::Give(*this);
}

void Hopball::destroygrounds() {
  KeptList<&Hopball::found_>::Take(*this);
  engine().FindAllWithTag("Scored", found_);
  for (ql::Object* o : found_) engine().Destroy(*o);
}

void Hopball::destrocoins() {
  KeptList<&Hopball::found_>::Take(*this);
  engine().FindAllWithTag("coin", found_);
  for (ql::Object* o : found_) engine().Destroy(*o);
}

// The order matters. The ball is moved first because the new basket is placed from its position,
// at -1.75 + 6 = 4.25. The old baskets go before the new one comes, or it would be swept away with
// them. Placing it also brings newestBasketX_ back from the far end of the lost round.
void Hopball::Continue() {
  if (circlecamera* cam = engine().FindFirst<circlecamera>()) cam->resetcam();
  ResumeRound();
  if (ql::Rigidbody2D* b = rb.get()) b->SetGravityScale(0);
  object().SetPosition(kRevivalStart);
  destroygrounds();
  destrocoins();
  spownfullObject();
}

void Hopball::Describe(ql::ClassBuilder<Hopball>& c) {
  DescribeRoundContract(c);
  c.Field("jumpforce", &Hopball::jumpforce)
      .Field("currentvelocity", &Hopball::currentvelocity)
      .Field("power", &Hopball::power)
      .Field("FullObject", &Hopball::FullObject)
      .Field("Coin", &Hopball::Coin)
      .Field("temp", &Hopball::temp)
      .Field("gameovermenu", &Hopball::gameovermenu)
      .Field("textscore", &Hopball::scoreLabel)
      .Field("hopballbsttxt", &Hopball::bestLabel)
      .Field("score", &Hopball::score)
      .Field("hopballbst", &Hopball::best)
      .Op<&Hopball::speedcontroller>("speedcontroller")
      .Op<&Hopball::spownfullObject>("spownfullObject")
      .Op<&Hopball::CoinNikalo>("CoinNikalo")
      .Op<&Hopball::destroygrounds>("destroygrounds")
      .Op<&Hopball::destrocoins>("destrocoins");
}

}  // namespace quillop
