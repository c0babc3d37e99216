/*
 * Reads and sets a body's motion in Bullet while its Bullet body exists, and in the component's
 * own fields while it does not. Enabling and disabling only register the component with Physics3D;
 * the Bullet body is made when the world next prepares its records, so values set before then wait
 * in the fields.
 */
#include "platform/physics3d/rigidbody3d.h"

#include "platform/core/physical_limits.h"
#include "platform/data/class_registry.h"
#include "platform/physics3d/world3d.h"

namespace ql {
namespace {

btRigidBody* BodyOf(const Rigidbody3D& rb) {
  if (!rb.attached()) return nullptr;
  Physics3D* physics = rb.engine().System<Physics3D>();
  return physics ? physics->world().BodyOf(rb) : nullptr;
}

// A kinematic body's own velocity comes from its moves; pushes do not apply to it.
btRigidBody* DynamicBodyOf(const Rigidbody3D& rb) {
  btRigidBody* b = BodyOf(rb);
  return b && !b->isKinematicObject() ? b : nullptr;
}

}  // namespace

Vec3 Rigidbody3D::Held(Vec3 v, float limit, const char* what) {
  bool changed = false;
  Vec3 out = ClampPhysical(v, limit, &changed);
  // One flag serves velocity, force and impulse, so only the first excess is logged. A detached
  // component has no engine to log to and leaves the flag unset.
  if (changed && !clampLogged_ && attached()) {
    clampLogged_ = true;
    engine().log().Write("physics3d: '" + object().name() + "': Rigidbody3D " + what + " (" + PhysicalText(v.x) + ", " +
                         PhysicalText(v.y) + ", " + PhysicalText(v.z) + ") is beyond ±" + PhysicalText(limit) +
                         "; held within");
  }
  return out;
}

Vec3 Rigidbody3D::velocity() const {
  if (btRigidBody* b = BodyOf(*this)) return FromBt(b->getLinearVelocity());
  return velocity_;
}

void Rigidbody3D::SetVelocity(Vec3 v) {
  v = Held(v, PhysicalLimits::kSpeed, "velocity");
  if (btRigidBody* b = DynamicBodyOf(*this)) {
    b->setLinearVelocity(ToBt(v));
    b->activate(true);
  } else {
    // A kinematic body lands here too: the value is stored, but velocity() goes on returning
    // Bullet's.
    velocity_ = v;
  }
}

Vec3 Rigidbody3D::angularVelocity() const {
  btRigidBody* b = BodyOf(*this);
  return (b ? FromBt(b->getAngularVelocity()) : angularVelocity_) * kRadToDeg;
}

void Rigidbody3D::SetAngularVelocity(Vec3 degreesPerSecond) {
  const Vec3 w = degreesPerSecond * kDegToRad;
  if (btRigidBody* b = DynamicBodyOf(*this)) {
    b->setAngularVelocity(ToBt(w));
    b->activate(true);
  } else {
    angularVelocity_ = w;
  }
}

void Rigidbody3D::AddForce(Vec3 force) {
  force = Held(force, PhysicalLimits::kForce, "force");
  if (btRigidBody* b = DynamicBodyOf(*this)) {
    b->applyCentralForce(ToBt(force));
    b->activate(true);
  } else if (!BodyOf(*this)) {
    // Calls made before the body exists add up; those on a kinematic body are dropped.
    pendingForce_ += force;
  }
}

void Rigidbody3D::AddImpulse(Vec3 impulse) {
  impulse = Held(impulse, PhysicalLimits::kForce, "impulse");
  if (btRigidBody* b = DynamicBodyOf(*this)) {
    // Changes the velocity at once: an impulse of 6 on mass 2 adds 3, where a force of 6 over a
    // 0.02 step adds 0.06.
    b->applyCentralImpulse(ToBt(impulse));
    b->activate(true);
  } else if (!BodyOf(*this)) {
    pendingImpulse_ += impulse;
  }
}

void Rigidbody3D::OnEnable() {
  if (auto* physics = engine().System<Physics3D>()) physics->AddRigidbody(*this);
}

void Rigidbody3D::OnDisable() {
  if (auto* physics = engine().System<Physics3D>()) physics->RemoveRigidbody(*this);
}

void Rigidbody3D::Describe(ClassBuilder<Rigidbody3D>& c) {
  c.Field("mass", &Rigidbody3D::mass).Range(0, PhysicalLimits::kMass).Field("isKinematic", &Rigidbody3D::isKinematic);
}

}  // namespace ql
