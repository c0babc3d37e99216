/*
 * Gives game code access to a body's motion, whether or not its Box2D body exists yet. Each call
 * looks the body up through Physics2D: if there is one it is read or written directly, otherwise
 * the component's own fields hold the value. Inputs are first held within the physical limits.
 * Enabling and disabling enter and remove the component in the physics system.
 */
#include "platform/physics2d/rigidbody2d.h"

#include "platform/core/physical_limits.h"
#include "platform/data/class_registry.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/physics2d/world2d.h"

namespace ql {
namespace {

// Null while the component is unattached, without a Physics2D system, or when the world has no
// body for this very component.
b2Body* BodyOf(const Rigidbody2D& rb) {
  if (!rb.attached()) return nullptr;
  Physics2D* physics = rb.engine().System<Physics2D>();
  return physics ? physics->world().BodyOf(rb) : nullptr;
}

}  // namespace

// Both overloads share clampLogged_: after one line about velocity, a force out of range is held
// silently. An unattached component has no engine to log through, so the flag stays clear and a
// later call can still report.
Vec2 Rigidbody2D::Held(Vec2 v, float limit, const char* what) {
  bool changed = false;
  Vec2 out = ClampPhysical(v, limit, &changed);
  if (changed && !clampLogged_ && attached()) {
    clampLogged_ = true;
    engine().log().Write("physics2d: '" + object().name() + "': Rigidbody2D " + what + " " + PhysicalText(v) +
                         " is beyond ±" + PhysicalText(limit) + "; held within");
  }
  return out;
}

float Rigidbody2D::Held(float v, float limit, const char* what) {
  bool changed = false;
  float out = ClampPhysical(v, limit, &changed);
  if (changed && !clampLogged_ && attached()) {
    clampLogged_ = true;
    engine().log().Write("physics2d: '" + object().name() + "': Rigidbody2D " + what + " " + PhysicalText(v) +
                         " is beyond ±" + PhysicalText(limit) + "; held within");
  }
  return out;
}

// World2D::RemoveRigidbody copies the body's speeds into the fields, so a hidden object still
// reports its last velocity.
Vec2 Rigidbody2D::velocity() const {
  if (b2Body* b = BodyOf(*this)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
  return velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  v = Held(v, PhysicalLimits::kSpeed, "velocity");
  if (b2Body* b = BodyOf(*this))
    b->SetLinearVelocity({v.x, v.y});
  else
    velocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
  b2Body* b = BodyOf(*this);
  return (b ? b->GetAngularVelocity() : angularVelocity_) * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Box2D would still turn a fixed-rotation body by its angular velocity.
  degreesPerSecond = Held(degreesPerSecond, PhysicalLimits::kAngularSpeed, "angular velocity");
  // Stored in radians: 90 degrees per second becomes about 1.57. angularVelocity() converts back.
  const float w = fixedRotation ? 0 : degreesPerSecond * kDegToRad;
  if (b2Body* b = BodyOf(*this))
    b->SetAngularVelocity(w);
  else
    angularVelocity_ = w;
}

// Several calls before a step add up, in Box2D's own sum or in pendingForce_. The `true` wakes a
// sleeping body, which would otherwise ignore the force.
void Rigidbody2D::AddForce(Vec2 force) {
  force = Held(force, PhysicalLimits::kForce, "force");
  if (b2Body* b = BodyOf(*this))
    b->ApplyForceToCenter({force.x, force.y}, true);
  else
    pendingForce_ += force;
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
  impulse = Held(impulse, PhysicalLimits::kForce, "impulse");
  if (b2Body* b = BodyOf(*this))
    b->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
  else
    pendingImpulse_ += impulse;
}

void Rigidbody2D::OnEnable() {
  if (auto* physics = engine().System<Physics2D>()) physics->AddRigidbody(*this);
}

void Rigidbody2D::OnDisable() {
  if (auto* physics = engine().System<Physics2D>()) physics->RemoveRigidbody(*this);
}

void Rigidbody2D::Describe(ClassBuilder<Rigidbody2D>& c) {
  using L = PhysicalLimits;
  c.Field("gravityScale", &Rigidbody2D::gravityScale)
      .Range(-L::kGravityScale, L::kGravityScale)
      .Field("mass", &Rigidbody2D::mass)
      .Range(0, L::kMass)
      .Field("fixedRotation", &Rigidbody2D::fixedRotation)
      .Field("isKinematic", &Rigidbody2D::isKinematic);
}

}  // namespace ql
