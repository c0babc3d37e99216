/*
 * Runs a balloon round and its falling obstacles. While the round lasts, each frame adds to the
 * survival score and, once the scene clock reaches the due time, spawns a wave that leaves at
 * least one lane open. Horizontal drags move the balloon, and obstacles move themselves until they
 * drop out below. Touching one ends the round; Continue resumes it, restores what the loss effect
 * hid and clears the obstacles.
 */
#include "games/balloon/balloon.h"

#include "games/balloon/balloon_drag_fit.h"
#include "gamekit/loss_effect.h"

#include <algorithm>

#include "gamekit/kept_storage.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace quillop {

void Balloon::OnUpdate() {
  BackKeyStep();  // the rest of the frame still runs
  ql::Engine& e = engine();
  float dt = e.time().deltaTime;
  if (!gameover) {
    SurvivalScoreStep();
    float now = static_cast<float>(e.time().sceneTime);
    if (now >= timeToSpawn_) {
      SpawnBlocks();
      // Counted from now, not from the old due time, so a late frame brings no catch-up waves:
      // with a gap of 2, a wave due at 10 but run at 10.3 puts the next at 12.3.
      timeToSpawn_ = now + timeBetweenWaves;
    }
  }
  // Clamp before the move: a drag may carry the balloon past the edge for one frame.
  ql::Vec3 p = object().localPosition();
  p.x = std::clamp(p.x, -kHalfWidth, kHalfWidth);
  p.y = std::clamp(p.y, -kHalfHeight, kHalfHeight);
  object().SetLocalPosition(p);
  const ql::Input* in = e.System<ql::Input>();
  if (in && in->touchCount() > 0 && in->touchPhase() == ql::TouchPhase::Moved)
    object().Translate(object().rotation().Rotate({in->touchDelta().x * speed * dt, 0, 0}));
}

void Balloon::SpawnBlocks() {
  ql::Engine& e = engine();
  int lanes = static_cast<int>(spawnPoints.size());
  if (lanes == 0) return;
  // With 5 lanes and freeLane 2, lanes 0, 1, 3 and 4 each draw their own template.
  int freeLane = e.random().Range(0, lanes);
  // Only templates that still exist can be drawn.
  ql::Object* live[16];
  int count = 0;
  for (const ql::TemplateRef& t : blockPrefab)
    if (ql::Object* o = t.get(); o && !o->pendingDestroy() && count < 16) live[count++] = o;
  for (int lane = 0; lane < lanes; ++lane) {
    if (lane == freeLane || count == 0) continue;
    ql::Object* lanePoint = spawnPoints[static_cast<size_t>(lane)].get();
    // Drawn before lanePoint is tested, so a missing lane point still uses up one random number.
    ql::Object* tpl = live[e.random().Range(0, count)];
    if (lanePoint) e.Instantiate(*tpl, lanePoint->position());
  }
}

Balloon::~Balloon() { KeptList<&Balloon::found_>::Give(*this); }

void Balloon::destroyblocks() {
  KeptList<&Balloon::found_>::Take(*this);
  engine().FindAllWithTag("obstacles", found_);
  for (ql::Object* b : found_) engine().Destroy(*b);
}

// The slot is emptied, not erased: other templates keep their index, and SpawnBlocks passes over
// it.
void Balloon::destroyblock() {
  // The template is shared data that later loads of the scene need; only this round stops using it.
  if (blockPrefab.size() > 1) blockPrefab[1] = ql::TemplateRef{};
}

void Balloon::OnTriggerEnter2D(const ql::Contact2D& contact) {
  ql::Object& other = *contact.other;
  if (other.CompareTag("obstacles")) {
    // Tested ahead of LoseRound, so a hit after the round is over does not replay the effect.
    if (!gameover) LossEffect::PlayIn(engine(), object().position());
    LoseRound();
  }
  if (other.CompareTag("coin")) PickUpCoin(other);
}

void Balloon::Continue() {
  ResumeRound();
  LossEffect::RestoreIn(engine());
  destroyblocks();
}

void Balloon::Describe(ql::ClassBuilder<Balloon>& c) {
  DescribeRoundContract(c);
  c.Field("speed", &Balloon::speed)
      .Field("spawnPoints", &Balloon::spawnPoints)
      .Field("blockPrefab", &Balloon::blockPrefab)
      .Field("timeBetweenWaves", &Balloon::timeBetweenWaves)
      .Field("gameovermenu", &Balloon::gameovermenu)
      .Field("textscore", &Balloon::scoreLabel)
      .Field("balloonbsttxt", &Balloon::bestLabel)
      .Field("score", &Balloon::score)
      .Field("balloonbst", &Balloon::best)
      .Field("timeToSpawn", &Balloon::timeToSpawn_)
      .Op<&Balloon::SpawnBlocks>("SpawnBlocks")
      .Op<&Balloon::destroyblocks>("destroyblocks")
      .Op<&Balloon::destroyblock>("destroyblock");
}

// Drawn once per obstacle, so those of one wave spread apart as they fall.
void balloonobstacles::OnCreate() { speed_ = engine().random().Range(3.0f, 4.0f); }

void balloonobstacles::OnUpdate() {
  object().Translate(object().rotation().Rotate({0, -speed_ * engine().time().deltaTime, 0}));
  if (object().position().y < kBottom) engine().Destroy(object());
}

void balloonobstacles::Describe(ql::ClassBuilder<balloonobstacles>& c) { c.Field("speed", &balloonobstacles::speed_); }

void RegisterBalloonClasses(ql::ClassRegistry& registry) {
  registry.Add<Balloon>("Balloon");
  registry.Add<BalloonDragFit>("BalloonDragFit");
  registry.Add<balloonobstacles>("balloonobstacles");
}

}  // namespace quillop
