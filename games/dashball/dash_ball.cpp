/*
 * Runs a dash ball round: OnUpdate turns the ball on taps, moves it and probes for ground, while
 * the countscore routine adds points on its own clock. Taps and points count only once
 * Groundmanager reports the strip raised. The round ends through ProbeGround or an obstacle
 * contact, and Continue puts the ball and the spawner back in play. These paths share gameover and
 * touchdisable.
 */
#include "games/dashball/dash_ball.h"

#include "games/dashball/dash_camera.h"
#include "gamekit/loss_effect.h"
#include "games/dashball/ground_manager.h"
#include "games/dashball/obstacle_spawner.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics3d/physics3d.h"
#include "shell/music_vibrate.h"

namespace quillop {

namespace {
constexpr ql::Vec3 kForward{0, 0, 1};
constexpr ql::Vec3 kBack{0, 0, -1};
constexpr ql::Vec3 kDown{0, -1, 0};
constexpr ql::Vec3 kAlongObstacles{-1, 0, 0};
}  // namespace

bool dashball::fieldReady() const {
  const Groundmanager* ground = engine().FindFirst<Groundmanager>();
  return ground && ground->finishmoveground;
}

void dashball::OnStart() {
  LoadBest();
  StartRoutine(countscore(), "countscore");
}

ql::Routine dashball::countscore() {
  // The loop outlives a loss and only withholds points, so Continue need not start it again; a
  // second copy would double the scoring rate.
  for (;;) {
    if (fieldReady() && !gameover) Addscore(1);
    co_await ql::WaitSeconds{kScoreBeat};
  }
}

ql::Routine dashball::waitandeneblecheck() {
  co_await ql::WaitSeconds{kCheckRearm};
  checkenable = true;
}

void dashball::Addscore(int32_t amt) {
  score += amt;
  ApplyBestScore();
  SetText(scoreLabel, ScoreText(score));
}

void dashball::OnUpdate() {
  BackKeyStep();  // pays the round's coins; the rest of the frame still runs
  ql::Engine& e = engine();
  const bool ready = fieldReady();
  const ql::Input* in = e.System<ql::Input>();
  if (in && in->pointerPressed() && ready && !touchdisable) {
    // directionreturn_ selects the next turn: false gives +z, then taps alternate. Continue leaves
    // it alone, so the first tap after a revival goes opposite to the last one before it.
    direction_ = directionreturn_ ? kBack : kForward;
    directionreturn_ = !directionreturn_;
    PlayEffect(e, &MusicVibrate::tap);
  }
  const dashcam* cam = e.FindFirst<dashcam>();
  const bool swinging = cam && cam->startorotatecamera;
  if (!swinging) object().Translate(direction_ * (speed * e.time().deltaTime));
  // Probing after the move catches a ball that leaves the strip in the same frame; once the round
  // is over it stops, or a falling ball would lose again every frame.
  if (!gameover) ProbeGround();
  // checkenable lets a swing advance the divisor once, from 20 to 40 with the defaults, although
  // this test runs every frame. A swing still going after kCheckRearm seconds would advance it
  // again.
  if (swinging && checkenable) {
    checkenable = false;
    scoretoscalecamera += scoretoscalecameraincrease;
    StartRoutine(waitandeneblecheck(), "waitandeneblecheck");
  }
  if (ready && !gameover) SetBestAlpha(0);
}

void dashball::ProbeGround() {
  ql::Physics3D* physics = engine().System<ql::Physics3D>();
  ql::RayHit hit;
  if (!physics || physics->Raycast(object().position(), kDown, kProbeLength, &hit)) return;
  // Off the strip: the ball drops, and GameOver sees the round already over, so no Out sound.
  speed = kFallSpeed;
  gameover = true;
  touchdisable = true;
  direction_ = kDown;
  LossEffect::PlayIn(engine(), object().position());
  GameOver();
}

void dashball::OnTriggerEnter3D(const ql::Contact3D& contact) {
  ql::Object& other = *contact.other;
  if (other.CompareTag("obstacles")) {
    touchdisable = true;
    direction_ = kAlongObstacles;
    engine().log().Write({"dashball: the ball hit '", other.name(), "'"});
    // Tested before LoseRound, so an obstacle met while the ball is already falling plays no
    // second loss effect.
    if (!gameover) LossEffect::PlayIn(engine(), object().position());
    LoseRound();
  }
  if (other.CompareTag("coin")) {
    if (ql::ParticleSystem* burst = coinparticle.get()) burst->Play();
    PickUpCoin(other);
  }
}

void dashball::Continue() {
  ql::Engine& e = engine();
  direction_ = {};
  obstaclespown* spawner = e.FindFirst<obstaclespown>();
  if (spawner) spawner->obstaclespeedmoment = obstaclespown::kRevivalSpeed;
  gameover = false;
  touchdisable = false;
  // The ball must be back over the strip before the next frame: with gameover cleared, ProbeGround
  // would end the round again from a spot without ground.
  object().SetPosition({0, 0, 0});
  speed = kRevivalSpeed;
  CloseReviveOffer();
  if (spawner) {
    spawner->StopRoutine(obstaclespown::kSpawnRoutine);  // never two chains, whenever this is called
    spawner->StartRoutine(obstaclespown::kSpawnRoutine);
  }
}

void dashball::Describe(ql::ClassBuilder<dashball>& c) {
  DescribeRoundContract(c);
  c.Field("speed", &dashball::speed)
      .Field("direction", &dashball::direction_)
      .Field("directionreturn", &dashball::directionreturn_)
      .Field("touchdisable", &dashball::touchdisable)
      .Field("coinparticle", &dashball::coinparticle)
      .Field("dashscore", &dashball::score)
      .Field("dashbest", &dashball::best)
      .Field("scoretxt", &dashball::scoreLabel)
      .Field("besttxt", &dashball::bestLabel)
      .Field("scoretoscalecameraincrease", &dashball::scoretoscalecameraincrease)
      .Field("scoretoscalecamera", &dashball::scoretoscalecamera)
      .Field("checkenable", &dashball::checkenable)
      .Field("gameovermenu", &dashball::gameovermenu);
}

}  // namespace quillop
