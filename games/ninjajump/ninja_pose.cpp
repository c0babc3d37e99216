/*
 * Shapes the ninja's look from the controller's state, which it only reads: a crouch that deepens
 * with the charge, a stretch in the air, dust on landing and a fluttering band.
 */
#include "games/ninjajump/ninja_pose.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace quillop {

namespace {
// The bar's value at which both launch speeds have reached their maximum.
constexpr float kFullChargeBar = 10 * (Ninjajump::kMaxForceY - Ninjajump::kMinForceY) / (14 * Ninjajump::kRiseFactor);
}  // namespace

void NinjaPose::OnUpdate() {
  const Ninjajump* n = ninja.get();
  if (!n) return;
  float t = static_cast<float>(engine().time().sceneTime);
  bool charging = n->setpower() && !n->didjump() && n->powerbarvalue() > 0;
  // kFullChargeBar is about 90 / 21.7 = 4.15, so a bar value of 2.07 gives half the crouch. Its 10
  // and 14 repeat the defaults of powerbarthreshold_ and thresholdy_; change them together.
  float squash = charging ? kFullCrouch * std::min(n->powerbarvalue() / kFullChargeBar, 1.0f) : 0;
  float stretch = n->didjump() ? 0.08f : 0;
  object().SetLocalScale({1 + squash * 0.5f - stretch * 0.5f, 1 - squash + stretch, 1});
  if (inAir_ && !n->didjump())
    if (ql::ParticleSystem* puff = dust.get()) puff->Play();
  // Updated after the dust test, which needs last frame's value to notice a landing.
  inAir_ = n->didjump();
  if (ql::Object* band = tails.get()) {
    float flutter = n->didjump() ? 14 * std::sin(t * 14) - 10 : 6 * std::sin(t * 3);
    band->SetLocalRotation(ql::Quat::FromEuler({0, 0, flutter}));
  }
}

void NinjaPose::Describe(ql::ClassBuilder<NinjaPose>& c) {
  c.Field("ninja", &NinjaPose::ninja).Field("tails", &NinjaPose::tails).Field("dust", &NinjaPose::dust);
}

}  // namespace quillop
