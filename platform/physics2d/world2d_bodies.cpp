// How World2D makes, fills and drops its Box2D bodies and fixtures.
#include "platform/physics2d/world2d.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/core/physical_limits.h"

namespace ql {
namespace {

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

}  // namespace

b2Body* World2D::SolidBody(BodyRecord2D& r, const Pose2D& pose) {
  if (r.solid) return r.solid;
  b2BodyDef def;
  def.position = {pose.x, pose.y};
  def.angle = pose.angle;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  if (Rigidbody2D* rb = r.rigidbody) {
    def.type = rb->isKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.allowSleep = !rb->isKinematic;
    def.gravityScale = rb->Held(rb->gravityScale, PhysicalLimits::kGravityScale, "gravityScale");
    def.fixedRotation = rb->fixedRotation;
    def.linearVelocity = ToB2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_;
    r.massDirty = true;
  } else {
    // Asleep while it stays put; every move wakes it (see PrepareRecord).
    def.type = b2_kinematicBody;
  }
  r.solid = world_.CreateBody(&def);
  r.solidPose = pose;
  return r.solid;
}

b2Body* World2D::SensorBody(BodyRecord2D& r, const Pose2D& pose) {
  if (r.sensor) return r.sensor;
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = {pose.x, pose.y};
  def.angle = pose.angle;
  def.gravityScale = 0;
  def.fixedRotation = true;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  r.sensor = world_.CreateBody(&def);
  r.sensorPose = pose;
  return r.sensor;
}

void World2D::DestroySolid(BodyRecord2D& r) {
  if (!r.solid) return;
  for (auto& slot : r.colliders)
    if (slot.body == r.solid) {
      slot.body = nullptr;
      slot.fixtures.clear();
      slot.built = false;
    }
  world_.DestroyBody(r.solid);
  r.solid = nullptr;
}

void World2D::DropFixtures(BodyRecord2D& r, ColliderSlot2D& slot) {
  if (slot.body) {
    for (b2Fixture* f : slot.fixtures) slot.body->DestroyFixture(f);
    if (slot.body == r.solid && r.rigidbody) r.massDirty = true;
  }
  slot.fixtures.clear();
  slot.body = nullptr;
}

void World2D::DropUnusedBodies(BodyRecord2D& r) {
  bool solidUsed = r.rigidbody != nullptr, sensorUsed = false;
  for (const auto& slot : r.colliders) {
    solidUsed = solidUsed || (slot.body && slot.body == r.solid);
    sensorUsed = sensorUsed || (slot.body && slot.body == r.sensor);
  }
  if (r.solid && !solidUsed) DestroySolid(r);
  if (r.sensor && !sensorUsed) DestroySensor(r);
}

void World2D::DestroySensor(BodyRecord2D& r) {
  if (!r.sensor) return;
  ForgetAwake(r);
  world_.DestroyBody(r.sensor);
  r.sensor = nullptr;
}

// ---------------------------------------------------------------- awake sensor bodies

void World2D::WakeSensor(BodyRecord2D& r) {
  r.sensor->SetAwake(true);
  r.rest = 0;
  if (solveSensors_ || r.sensorAwake) return;
  r.sensorAwake = true;
  awakeSensors_.push_back(&r);
}

void World2D::ForgetAwake(BodyRecord2D& r) {
  if (!r.sensorAwake) return;
  r.sensorAwake = false;
  auto it = std::find(awakeSensors_.begin(), awakeSensors_.end(), &r);
  *it = awakeSensors_.back();
  awakeSensors_.pop_back();
}

// Alone in its island, a sensor body sleeps at the end of the step in which it has stayed put for
// b2_timeToSleep (its velocity is always zero). Asleep since the solve, it stays so then; the
// others are woken for the next step's overlap tests.
void World2D::RestSensors(float seconds) {
  for (size_t i = 0; i < awakeSensors_.size();) {
    BodyRecord2D& r = *awakeSensors_[i];
    r.rest += seconds;  // as Box2D adds the step to a body's sleep time
    if (r.rest < b2_timeToSleep) {
      r.sensor->SetAwake(true);
      ++i;
      continue;
    }
    r.sensorAwake = false;
    awakeSensors_[i] = awakeSensors_.back();
    awakeSensors_.pop_back();
  }
}

void World2D::BuildSlot(BodyRecord2D& r, ColliderSlot2D& slot, bool trigger, const Pose2D& pose) {
  DropFixtures(r, slot);
  b2Body* body = trigger ? SensorBody(r, pose) : SolidBody(r, pose);
  for (const OutlinePiece2D& piece : scratch_.pieces) {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef def;
    if (piece.circle) {
      circle.m_p = ToB2(piece.center);
      circle.m_radius = piece.radius;
      def.shape = &circle;
    } else {
      b2Vec2 points[OutlinePiece2D::kMaxPoints];
      for (int i = 0; i < piece.count; ++i) points[i] = ToB2(piece.points[i]);
      polygon.Set(points, piece.count);
      def.shape = &polygon;
    }
    def.density = 1;  // the Rigidbody2D's mass overrides it; only the spread matters
    def.isSensor = trigger;
    def.friction = slot.collider->appliedFriction();
    def.userData.pointer = reinterpret_cast<uintptr_t>(slot.collider);
    slot.fixtures.push_back(body->CreateFixture(&def));
  }
  // Two sleeping bodies would not see their new overlap.
  if (body == r.sensor)
    WakeSensor(r);
  else
    body->SetAwake(true);
  slot.body = body;
  slot.outline = scratch_;
  slot.trigger = trigger;
  slot.friction = slot.collider->appliedFriction();
  slot.built = true;
  slot.refused = false;
  if (body == r.solid && r.rigidbody) r.massDirty = true;
}

void World2D::ApplyMass(BodyRecord2D& r) {
  b2Body& b = *r.solid;
  Rigidbody2D& rb = *r.rigidbody;
  r.massDirty = false;
  r.appliedMass = rb.mass;
  if (b.GetType() != b2_dynamicBody) return;
  const float held = rb.Held(rb.mass, PhysicalLimits::kMass, "mass");
  // Keep the colliders' centre and the spread of their inertia; set the mass.
  b.ResetMassData();
  b2MassData md;
  b.GetMassData(&md);
  const float mass = std::max(held, 1e-4f);
  const float c2 = b2Dot(md.center, md.center);
  const float centralI = md.I - md.mass * c2;
  md.I = md.mass > 0 && centralI > 0 ? centralI * (mass / md.mass) + mass * c2 : 0;
  md.mass = mass;
  b.SetMassData(&md);
}

void World2D::ApplyRigidbody(BodyRecord2D& r) {
  b2Body& b = *r.solid;
  Rigidbody2D& rb = *r.rigidbody;
  const b2BodyType type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
  if (b.GetType() != type) {
    b.SetType(type);
    b.SetSleepingAllowed(type == b2_dynamicBody);
    r.massDirty = true;
  }
  const float gravityScale = rb.Held(rb.gravityScale, PhysicalLimits::kGravityScale, "gravityScale");
  if (b.GetGravityScale() != gravityScale) b.SetGravityScale(gravityScale);
  if (b.IsFixedRotation() != rb.fixedRotation) {
    b.SetFixedRotation(rb.fixedRotation);
    r.massDirty = true;
  }
  // A NaN mass never equals what was applied: compare bits so it is not applied every step.
  if (r.massDirty || std::bit_cast<uint32_t>(r.appliedMass) != std::bit_cast<uint32_t>(rb.mass)) ApplyMass(r);
  if (rb.pendingForce_ != Vec2{}) b.ApplyForceToCenter(ToB2(rb.pendingForce_), true);
  if (rb.pendingImpulse_ != Vec2{}) b.ApplyLinearImpulseToCenter(ToB2(rb.pendingImpulse_), true);
  rb.pendingForce_ = rb.pendingImpulse_ = {};
}

}  // namespace ql
