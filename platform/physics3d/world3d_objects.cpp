// How World3D makes and drops its Bullet objects.
#include "platform/physics3d/world3d.h"

#include <algorithm>
#include <cstring>

#include "platform/core/physical_limits.h"

namespace ql {
namespace {

// A collider moved further than this in one step was put there, not swept there: it gets no
// speed from the jump, so it does not fling what it lands on.
constexpr float kTeleportDistance = 1.0f;

void MakeBtShape(ColliderSlot3D& slot) {
  const Shape3D& s = slot.shape;
  if (s.sphere)
    slot.btShape.Make<btSphereShape>(s.radius);
  else
    slot.btShape.Make<btBoxShape>(ToBt(s.halfExtents));
}

}  // namespace

// Bullet gives a kinematic object the speed that covers the gap between its interpolation and
// world transforms in one step: a move of 0.5 in 0.02 s means a speed of 25. Past the teleport
// distance both are set to the same transform, so the gap and the speed are zero.
void World3D::Place(btCollisionObject& o, const btTransform& t) {
  if ((t.getOrigin() - o.getWorldTransform().getOrigin()).length() > kTeleportDistance)
    o.setInterpolationWorldTransform(t);
  o.setWorldTransform(t);
}

void World3D::DropOwn(ColliderSlot3D& slot) {
  if (!slot.own) return;
  world_.removeCollisionObject(slot.own.get());
  slot.own.Reset();
}

// Saves a dynamic body's velocities in the component so that a rebuild, for instance after a
// change of mass, continues the motion. The body leaves the world before it is destroyed, and the
// compound lets go of its children so their shapes may be freed afterwards. It does not set
// rebuildBody; PrepareRecord also rebuilds when the body is missing.
void World3D::DropBody(BodyRecord3D& r) {
  if (r.body) {
    if (Rigidbody3D* rb = r.rigidbody; rb && !r.body->isKinematicObject()) {
      rb->velocity_ = FromBt(r.body->getLinearVelocity());
      rb->angularVelocity_ = FromBt(r.body->getAngularVelocity());
    }
    world_.removeRigidBody(r.body.get());
    r.body.Reset();
  }
  if (!keep_) {
    r.compound.reset();
  } else if (r.compound) {
    // Emptied from the last child, so no child is moved first; removing by index leaves the
    // bounds of what was removed, and a new compound starts with none.
    for (int i = r.compound->getNumChildShapes() - 1; i >= 0; --i) r.compound->removeChildShapeByIndex(i);
    r.compound->recalculateLocalAabb();
  }
  for (auto& slot : r.colliders) slot->inBody = false;
}

// The body and the slots' own objects go before the shapes they use. Clearing built sends each
// slot through BuildSlot at the next Prepare.
void World3D::TearDown(BodyRecord3D& r) {
  DropBody(r);
  for (auto& slot : r.colliders) {
    DropOwn(*slot);
    slot->btShape.Reset();
    slot->built = false;
  }
  r.rebuildBody = true;
}

// ToBt(pose) * btTransform(identity, centre), by the same arithmetic: its basis and the turned
// centre depend on the rotation and the centre only, so they are made again only when those move.
void World3D::PlaceOwn(ColliderSlot3D& slot, const Pose3D& pose) {
  if (!slot.own) return;
  if (!slot.turnKept || std::memcmp(&slot.turnRotation, &pose.rotation, sizeof(Quat)) != 0 ||
      std::memcmp(&slot.turnCenter, &slot.shape.center, sizeof(Vec3)) != 0) {
    const btMatrix3x3 basis(btQuaternion(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w));
    const btTransform centre(btQuaternion::getIdentity(), ToBt(slot.shape.center));
    slot.turnBasis = basis * centre.getBasis();
    slot.turnOffset = centre.getOrigin().dot3(basis[0], basis[1], basis[2]);
    slot.turnRotation = pose.rotation;
    slot.turnCenter = slot.shape.center;
    slot.turnKept = true;
  }
  Place(*slot.own, btTransform(slot.turnBasis, slot.turnOffset + ToBt(pose.position)));
}

void World3D::BuildSlot(BodyRecord3D& r, ColliderSlot3D& slot, const Pose3D& pose) {
  DropOwn(slot);
  slot.btShape.Reset();
  // Set even when there is nothing solid to build, so PrepareRecord does not try again until
  // something changes.
  slot.built = true;
  slot.proxy.trigger = slot.trigger;
  if (!slot.solid) return;
  MakeBtShape(slot);
  // With a Rigidbody3D, a solid collider only supplies its shape here; BuildBody adds it to the
  // compound later in the same Prepare.
  if (!slot.trigger && r.rigidbody) {
    r.rebuildBody = true;
    return;
  }
  const btTransform at = ToBt(pose) * btTransform(btQuaternion::getIdentity(), ToBt(slot.shape.center));
  if (slot.trigger) {
    btCollisionObject& o = slot.own.Make<btCollisionObject>();
    o.setCollisionShape(slot.btShape.get());
    // Without contact response, overlaps still produce the manifolds that the trigger tracker
    // reads, but push nothing.
    o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o.setWorldTransform(at);
    o.setInterpolationWorldTransform(at);
    o.setActivationState(DISABLE_DEACTIVATION);
    o.setUserPointer(&slot.proxy);
    world_.addCollisionObject(&o, kTrigger, kAllGroups);
  } else {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, slot.btShape.get());
    info.m_startWorldTransform = at;
    btRigidBody& b = slot.own.Make<btRigidBody>(info);
    b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b.setActivationState(DISABLE_DEACTIVATION);
    b.setUserPointer(&slot.proxy);
    world_.addRigidBody(&b, kKinematic, kDynamic | kTrigger | kQuery);
  }
}

void World3D::BuildBody(BodyRecord3D& r, const Pose3D& pose) {
  DropBody(r);
  Rigidbody3D& rb = *r.rigidbody;
  if (!r.compound) r.compound = std::make_unique<btCompoundShape>();
  for (auto& slot : r.colliders)
    if (slot->built && slot->btShape && !slot->trigger) {
      r.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(slot->shape.center)),
                                slot->btShape.get());
      slot->inBody = true;
    }
  const bool kinematic = rb.isKinematic;
  bool held = false;
  const float mass = kinematic ? 0 : std::max(ClampPhysical(rb.mass, PhysicalLimits::kMass, &held), 1e-4f);
  if (held && !r.clampLogged) {
    r.clampLogged = true;
    notes_.push_back("physics3d: '" + r.object->name() + "': Rigidbody3D mass " + PhysicalText(rb.mass) +
                     " is beyond [0, " + PhysicalText(PhysicalLimits::kMass) + "]; held within");
  }
  btVector3 inertia(0, 0, 0);
  if (!kinematic) {
    if (r.compound->getNumChildShapes() > 0)
      r.compound->calculateLocalInertia(mass, inertia);
    else
      inertia = btVector3(1, 1, 1) * (mass * 0.1f);  // a body of triggers only still turns
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, r.compound.get(), inertia);
  info.m_startWorldTransform = ToBt(pose);
  r.body.Make<btRigidBody>(info);
  r.bodyProxy.source = &rb;
  r.body->setUserPointer(&r.bodyProxy);
  if (kinematic) {
    r.body->setCollisionFlags(r.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    r.body->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(r.body.get(), kKinematic, kDynamic | kTrigger | kQuery);
  } else {
    world_.addRigidBody(r.body.get(), kDynamic, kAllGroups);
    r.body->setLinearVelocity(ToBt(rb.velocity_));
    r.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    if (rb.pendingForce_ != Vec3{}) r.body->applyCentralForce(ToBt(rb.pendingForce_));
    if (rb.pendingImpulse_ != Vec3{}) r.body->applyCentralImpulse(ToBt(rb.pendingImpulse_));
  }
  rb.pendingForce_ = rb.pendingImpulse_ = {};
  r.bodyPose = pose;
  r.rebuildBody = false;
  r.appliedMass = rb.mass;
  r.appliedKinematic = rb.isKinematic;
}

}  // namespace ql
