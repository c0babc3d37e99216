/*
 * Turns the length of a press into a leap. While setpower_ is on, each frame adds to both launch
 * speeds and to the power bar; the release hands the speeds to the body. didjump_ then blocks
 * charging and a second launch until a contact clears it, and if that contact is a platform the
 * landing scores, drops a coin and calls the tile manager. A revival rebuilds the platforms and
 * gives control back after a short delay.
 */
#include "games/ninjajump/ninja_player.h"

#include "games/ninjajump/ninja_tile_manager.h"
#include "gamekit/kept_storage.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "shell/music_vibrate.h"

namespace quillop {

void Ninjajump::OnCreate() { rb = object().Get<ql::Rigidbody2D>(); }

void Ninjajump::OnUpdate() {
  BackKeyStep();  // pays the round's coins; the rest of the frame still runs
  if (gameover) return;
  if (score > 0) SetBestAlpha(0);
  if (object().position().y < kFallLimit) {
    if (auto* tiles = engine().FindFirst<Ninjatilemanager>()) tiles->lerpcamera = false;
    LoseRound();
  }
  // Charging comes before the input is read, so a press starts to charge in the next frame and a
  // release still gains this frame's share.
  SetPower();
  Initialize();
  const ql::Input* in = engine().System<ql::Input>();
  if (!in) return;
  if (in->pointerPressed()) setpower_ = true;
  if (in->pointerReleased()) {
    setpower_ = false;
    if (!didjump_) jump();
  }
}

void Ninjajump::SetPower() {
  if (!setpower_ || didjump_) return;
  float dt = engine().time().deltaTime;
  forcex += thresholdx_ * dt;
  forcey += thresholdy_ * dt * kRiseFactor;
  if (forcex < kMinForceX)
    forcex = kMinForceX;
  else if (forcex > kMaxForceX)
    forcex = kMaxForceX;
  if (forcey < kMinForceY)
    forcey = kMinForceY;
  else if (forcey > kMaxForceY)
    forcey = kMaxForceY;
  // Not capped here: at 10 a second it reaches kBarMax after one second, well after both speeds
  // have stopped growing.
  powerbarvalue_ += powerbarthreshold_ * dt;
  if (ql::Slider* bar = powerbar.get()) bar->SetValue(powerbarvalue_);
}

// Looked up again each frame, so a bar that appears during the round is picked up and given its
// range. With none found, charging goes on without a display.
void Ninjajump::Initialize() {
  ql::Object* shown = engine().FindByName(kPowerBarName);
  powerbar = shown ? shown->Get<ql::Slider>() : nullptr;
  ql::Slider* bar = powerbar.get();
  if (!bar) return;
  bar->minValue = 0;
  bar->maxValue = kBarMax;
  bar->SetValue(powerbarvalue_);
}

// May meet the pointer release in OnUpdate: whichever launches first sets didjump_, and the other
// then does nothing.
void Ninjajump::SetPower(bool on) {
  setpower_ = on;
  if (!on && !didjump_) jump();
}

void Ninjajump::jump() {
  // A release in the frame of its press comes before any charge: with no speed the ninja would
  // stay on its platform with no new contact to re-arm it, so that is not a jump.
  if (forcex == 0 && forcey == 0) return;
  if (ql::Rigidbody2D* b = rb.get()) b->SetVelocity({forcex, forcey});
  forcex = forcey = 0;
  didjump_ = true;
  powerbarvalue_ = 0;
  if (ql::Slider* bar = powerbar.get()) bar->SetValue(0);
  PlayEffect(engine(), &MusicVibrate::swoosh);
}

void Ninjajump::OnCollisionEnter2D(const ql::Contact2D& contact) {
  if (!didjump_) return;  // the first drop, standing and sliding never score
  // Cleared before the tag test, so touching anything lets the ninja charge again, while only a
  // platform scores.
  didjump_ = false;
  if (!contact.other->CompareTag("Scored")) return;
  PlayEffect(engine(), &MusicVibrate::tak);
  ++score;
  SetText(scoreLabel, ScoreText(score));
  ApplyBestScore();
  CoinNikalo();
  if (auto* tiles = engine().FindFirst<Ninjatilemanager>()) tiles->CreateNewPlatformAndLerp(object().position().x);
}

void Ninjajump::CoinNikalo() {
  if (ql::Object* coinTemplate = Coin.get()) engine().Instantiate(*coinTemplate, object().position() + kCoinOffset);
}

void Ninjajump::OnTriggerEnter2D(const ql::Contact2D& contact) {
  if (contact.other->CompareTag("coin")) PickUpCoin(*contact.other);
}

Ninjajump::~Ninjajump() { KeptList<&Ninjajump::found_>::Give(*this); }

void Ninjajump::DestroyTagged(const char* tag) {
  KeptList<&Ninjajump::found_>::Take(*this);
  engine().FindAllWithTag(tag, found_);
  for (ql::Object* o : found_) engine().Destroy(*o);
}

void Ninjajump::destroygrounds() { DestroyTagged("Scored"); }
void Ninjajump::Destrycoin() { DestroyTagged("coin"); }

void Ninjajump::Continue() {
  CloseReviveOffer();
  // Destroyed objects leave the lookups at once, so the platforms made below stay.
  destroygrounds();
  Destrycoin();
  if (ql::Camera* cam = ql::Camera::Main(engine())) cam->object().SetPosition({0, 0, -10});
  auto* tiles = engine().FindFirst<Ninjatilemanager>();
  if (tiles) {
    tiles->CreateInitialPlatform();
    tiles->lerpcamera = false;
  }
  // Until invokewala runs, a gameover still set keeps OnUpdate away from the fall test and the
  // input. The string must match the name given in Describe.
  Invoke("invokewala", kRevivalDelay);
  // With didjump_ off, the first landing after a revival does not score.
  didjump_ = false;
  setpower_ = false;
}

void Ninjajump::invokewala() { gameover = false; }

void Ninjajump::Describe(ql::ClassBuilder<Ninjajump>& c) {
  DescribeRoundContract(c);
  c.Field("forcex", &Ninjajump::forcex)
      .Field("forcey", &Ninjajump::forcey)
      .Field("Coin", &Ninjajump::Coin)
      .Field("didjump", &Ninjajump::didjump_)
      .Field("setpower", &Ninjajump::setpower_)
      .Field("thresholdx", &Ninjajump::thresholdx_)
      .Field("thresholdy", &Ninjajump::thresholdy_)
      .Field("powerbarthreshold", &Ninjajump::powerbarthreshold_)
      .Field("powerbarvalue", &Ninjajump::powerbarvalue_)
      .Field("gameovermenu", &Ninjajump::gameovermenu)
      .Field("textscore", &Ninjajump::scoreLabel)
      .Field("ninjajumpbsttxt", &Ninjajump::bestLabel)
      .Field("score", &Ninjajump::score)
      .Field("ninjajumpbst", &Ninjajump::best)
      .Op<&Ninjajump::destroygrounds>("destroygrounds")
      .Op<&Ninjajump::Destrycoin>("Destrycoin")
      .Op<&Ninjajump::invokewala>("invokewala");
}

}  // namespace quillop
