#include "gamekit/loss_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace quillop {

namespace {
// A few turns of a decaying figure: reads as a jolt, and draws no random numbers.
constexpr float kShakeTurnsPerSecond = 9;

void PlayParticles(ql::Object& o) {
  for (const auto& c : o.components())
    if (auto* particles = dynamic_cast<ql::ParticleSystem*>(c.get())) particles->Play();
  for (size_t i = 0; i < o.childCount(); ++i) PlayParticles(*o.child(i));
}

// The burst's particles fly from the effect's own draws: the game's random sequence after a loss
// stays what it was without the effect, so a seeded round replays the same.
void BurstWithoutDrawing(ql::Engine& e, ql::Object& o) {
  const ql::Random saved = e.random();
  PlayParticles(o);
  e.random() = saved;
}

void ShowSprites(ql::Object& o, bool shown) {
  for (const auto& c : o.components())
    if (auto* sprite = dynamic_cast<ql::SpriteRenderer*>(c.get())) sprite->SetEnabled(shown);
  for (size_t i = 0; i < o.childCount(); ++i) ShowSprites(*o.child(i), shown);
}
}  // namespace

void LossEffect::Play(ql::Vec3 at) {
  ql::Engine& e = engine();
  ++plays_;
  if (ql::Object* b = burst.get()) BurstWithoutDrawing(e, e.Instantiate(*b, at));
  if (ql::Object* f = flash.get())
    if (auto* animator = f->Get<ql::Animator>()) animator->Play();
  if (ql::Object* h = hide.get()) ShowSprites(*h, false);
  if (shake <= 0 || shakeSeconds <= 0) return;
  ql::Camera* cam = ql::Camera::Main(e);
  if (!cam) return;
  StopRoutine("Shake");
  if (ql::Object* c = camera_.get()) c->SetPosition(c->position() - applied_);
  applied_ = {};
  camera_ = &cam->object();
  StartRoutine(Shake(), "Shake");
}

void LossEffect::Restore() {
  if (ql::Object* h = hide.get()) ShowSprites(*h, true);
}

ql::Routine LossEffect::Shake() {
  float t = 0;
  while (t < shakeSeconds) {
    co_await ql::NextFrame{};  // step 6: every follower has placed the camera for this frame
    ql::Object* c = camera_.get();
    if (!c) co_return;
    t += engine().time().deltaTime;
    const float left = std::max(0.0f, 1 - t / shakeSeconds);
    const float turn = 2 * 3.14159265f * kShakeTurnsPerSecond * t;
    applied_ = c->rotation().Rotate(ql::Vec3{std::cos(turn), std::sin(2 * turn) * 0.6f, 0} * (shake * left));
    c->SetPosition(c->position() + applied_);
    co_await ql::EndOfFrame{};  // step 8: the picture is drawn, the game gets its camera back
    if (ql::Object* after = camera_.get()) after->SetPosition(after->position() - applied_);
    applied_ = {};
  }
}

void LossEffect::PlayIn(ql::Engine& engine, ql::Vec3 at) {
  if (LossEffect* effect = engine.FindFirst<LossEffect>()) effect->Play(at);
}

void LossEffect::RestoreIn(ql::Engine& engine) {
  if (LossEffect* effect = engine.FindFirst<LossEffect>()) effect->Restore();
}

void LossEffect::Describe(ql::ClassBuilder<LossEffect>& c) {
  c.Field("burst", &LossEffect::burst)
      .Field("flash", &LossEffect::flash)
      .Field("hide", &LossEffect::hide)
      .Field("shake", &LossEffect::shake)
      .Field("shakeSeconds", &LossEffect::shakeSeconds)
      .Field("plays", &LossEffect::plays_);
}

}  // namespace quillop
