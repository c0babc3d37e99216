#include "platform/physics3d/world3d.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/core/physical_limits.h"

namespace ql {

bool World3D::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  auto* pa = static_cast<const Proxy3D*>(static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
  auto* pb = static_cast<const Proxy3D*>(static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
  if (!pa || !pb) return true;
  return world_.OwnerOf(*pa->object) != world_.OwnerOf(*pb->object);
}

namespace {

// Bullet's library is built with its profiler, which reads the clock twice per timed zone, about
// twenty times a step. Nothing here reads those timings.
void NoProfileZone(const char*) {}
void NoProfileZoneEnd() {}

}  // namespace

bool World3D::Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (!btCollisionDispatcher::needsCollision(a, b)) return false;
  auto* pa = static_cast<const Proxy3D*>(a->getUserPointer());
  auto* pb = static_cast<const Proxy3D*>(b->getUserPointer());
  if (!pa || !pb || !(pa->trigger || pb->trigger)) return true;
  return !pa->hears || !pb->hears || *pa->hears || *pb->hears;
}

World3D::World3D() {
  btSetCustomEnterProfileZoneFunc(NoProfileZone);
  btSetCustomLeaveProfileZoneFunc(NoProfileZoneEnd);
  world_.setGravity({0, -9.81f, 0});
  world_.getSolverInfo().m_numIterations = Physics3D::kSolverIterations;
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
}

// The world must let go of the collision objects before they are freed. Components are gone
// by now at engine teardown: only Bullet's side is touched.
World3D::~World3D() {
  for (auto& r : records_) {
    if (r->body) world_.removeRigidBody(r->body.get());
    for (auto& slot : r->colliders)
      if (slot->own) world_.removeCollisionObject(slot->own.get());
  }
}

// ---------------------------------------------------------------- records

BodyRecord3D* World3D::Find(const Object& object) const {
  auto it = byObject_.find(&object);
  return it == byObject_.end() ? nullptr : it->second;
}

namespace {
constexpr size_t kMaxSpares = 256;
}  // namespace

BodyRecord3D& World3D::RecordFor(Object& object) {
  if (BodyRecord3D* r = Find(object)) return *r;
  std::unique_ptr<BodyRecord3D> record = TakeKeptOrNew(spareRecords_);
  record->object = &object;
  record->bodyProxy.object = &object;
  record->bodyProxy.serial = nextSerial_++;
  record->bodyProxy.hears = &record->hears;
  BodyRecord3D& r = *record;
  records_.push_back(std::move(record));
  spareNodes_.Insert(byObject_, &object, &r);
  return r;
}

// Tears down first, while the shapes and proxies Bullet points to still exist. The map entry goes
// next, because resetting the record clears the object pointer used as its key.
void World3D::RemoveRecord(BodyRecord3D& record) {
  TearDown(record);
  spareNodes_.EraseKey(byObject_, record.object);
  auto it = std::find_if(records_.begin(), records_.end(), [&](const auto& r) { return r.get() == &record; });
  if (it == records_.end()) return;
  if (keep_ && spareRecords_.size() < kMaxSpares) {
    // Made new, its slot list keeping its capacity and its compound shape (empty by now).
    std::vector<std::unique_ptr<ColliderSlot3D>> colliders = std::move((*it)->colliders);
    std::unique_ptr<btCompoundShape> compound = std::move((*it)->compound);
    **it = BodyRecord3D{};
    for (auto& slot : colliders)
      if (spareSlots_.size() < kMaxSpares) {
        *slot = ColliderSlot3D{};
        spareSlots_.push_back(std::move(slot));
      }
    // Drops the emptied pointers and any slots beyond the spare limit, but keeps the vector's
    // capacity.
    colliders.clear();
    (*it)->colliders = std::move(colliders);
    (*it)->compound = std::move(compound);
    spareRecords_.push_back(std::move(*it));
  }
  records_.erase(it);
}

void World3D::Forget(const Object& object) {
  if (BodyRecord3D* r = Find(object)) RemoveRecord(*r);
}

// The nearest object with a registered Rigidbody3D, starting from the object itself and going up
// its parents. Without one, the object is its own owner.
const Object* World3D::OwnerOf(const Object& object) const {
  for (const Object* o = &object; o; o = o->parent())
    if (BodyRecord3D* r = Find(*o); r && r->rigidbody) return o;
  return &object;
}

// Null for a second Rigidbody3D on the same object, and also before the first Prepare has built
// the body.
btRigidBody* World3D::BodyOf(const Rigidbody3D& body) const {
  BodyRecord3D* r = Find(body.object());
  return r && r->rigidbody == &body ? r->body.get() : nullptr;
}

// ---------------------------------------------------------------- components

void World3D::AddCollider(Collider3D& collider) {
  BodyRecord3D& r = RecordFor(collider.object());
  for (auto& slot : r.colliders)
    if (slot->collider == &collider) return;
  std::unique_ptr<ColliderSlot3D> slot = TakeKeptOrNew(spareSlots_);
  slot->collider = &collider;
  slot->proxy = {&collider.object(), &collider, nextSerial_++, false, &r.hears};
  r.colliders.push_back(std::move(slot));
}

void World3D::RemoveCollider(Collider3D& collider) {
  BodyRecord3D* r = Find(collider.object());
  if (!r) return;
  auto it =
      std::find_if(r->colliders.begin(), r->colliders.end(), [&](const auto& s) { return s->collider == &collider; });
  if (it == r->colliders.end()) return;
  if ((*it)->inBody) {
    DropBody(*r);  // the compound must not outlive its child shape
    r->rebuildBody = true;
  }
  DropOwn(**it);
  if (keep_ && spareSlots_.size() < kMaxSpares) {
    **it = ColliderSlot3D{};
    spareSlots_.push_back(std::move(*it));
  }
  r->colliders.erase(it);
  if (r->empty()) RemoveRecord(*r);
}

void World3D::AddRigidbody(Rigidbody3D& body) {
  BodyRecord3D& r = RecordFor(body.object());
  if (r.rigidbody) {
    if (r.rigidbody != &body)
      body.engine().log().Write("physics3d: '" + body.object().name() +
                                "' has a second Rigidbody3D; only the first one moves it");
    return;
  }
  TearDown(r);  // the solid colliders move into the body at the next step
  r.rigidbody = &body;
  r.rebuildBody = true;
}

void World3D::RemoveRigidbody(Rigidbody3D& body) {
  BodyRecord3D* r = Find(body.object());
  if (!r || r->rigidbody != &body) return;
  // Must come before the pointer is cleared, since DropBody saves the velocity through it. The
  // slots are left unbuilt, so the next Prepare gives solid colliders their own kinematic bodies.
  TearDown(*r);  // keeps the velocity for when it comes back
  r->rigidbody = nullptr;
  if (r->empty()) RemoveRecord(*r);
}

// ---------------------------------------------------------------- the step

// Nothing the record was last brought up to date from has moved: doing it again would change
// nothing, clamp notes included.
bool World3D::Unchanged(const BodyRecord3D& r) {
  if (!r.prepared || r.object->transformVersion() != r.version) return false;
  for (const auto& slot : r.colliders)
    if (!slot->built || !slot->inputs.Same(slot->collider->shapeInputs())) return false;
  const Rigidbody3D* rb = r.rigidbody;
  return !rb ||
         (!r.rebuildBody && r.body && std::bit_cast<uint32_t>(r.appliedMass) == std::bit_cast<uint32_t>(rb->mass) &&
          r.appliedKinematic == rb->isKinematic);
}

void World3D::PrepareRecord(BodyRecord3D& r) {
  Object& o = *r.object;
  if (o.pendingDestroy()) {
    // Destroyed earlier in the frame: it takes no part from now on.
    if (!r.frozen) TearDown(r);
    r.frozen = true;
    return;
  }
  if (Unchanged(r)) return;
  // Bullet is never handed a non-finite or absurd pose or size: they are held within the limits.
  using L = PhysicalLimits;
  bool held = false;
  Pose3D pose = ReadPose3D(o);
  pose.position = ClampPhysical(pose.position, L::kPosition, &held);
  const Quat q = pose.rotation;
  if (!(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w))) {
    pose.rotation = {};
    held = true;
  }
  const Vec3 scale = ClampPhysical(o.lossyScale(), L::kScale, &held);
  Shape3D shape;
  for (auto& sp : r.colliders) {
    ColliderSlot3D& slot = *sp;
    slot.inputs = slot.collider->shapeInputs();
    bool solid = slot.collider->MakeShape(scale, shape);
    if (solid) {
      shape.center = ClampPhysical(shape.center, L::kSize, &held);
      shape.halfExtents = ClampPhysical(shape.halfExtents, L::kSize, &held);
      shape.radius = ClampPhysical(shape.radius, L::kSize, &held);
      solid = shape.sphere ? shape.radius > 0
                           : shape.halfExtents.x > 0 && shape.halfExtents.y > 0 && shape.halfExtents.z > 0;
    }
    const bool trigger = slot.collider->isTrigger;
    if (slot.built && slot.solid == solid && slot.trigger == trigger && (!solid || slot.shape == shape)) continue;
    if (slot.inBody) DropBody(r);  // before its child shape goes
    slot.solid = solid;
    slot.trigger = trigger;
    slot.shape = shape;
    BuildSlot(r, slot, pose);
  }
  if (held && !r.clampLogged) {
    r.clampLogged = true;
    notes_.push_back(
        "physics3d: '" + o.name() + "' has a position, rotation, scale or collider size beyond the limits (±" +
        PhysicalText(L::kPosition) + " for positions, ±" + PhysicalText(L::kSize) + " for sizes); held within");
  }
  if (Rigidbody3D* rb = r.rigidbody) {
    // Bits, not values: a NaN mass would otherwise rebuild the body every step.
    if (r.rebuildBody || !r.body || std::bit_cast<uint32_t>(r.appliedMass) != std::bit_cast<uint32_t>(rb->mass) ||
        r.appliedKinematic != rb->isKinematic)
      BuildBody(r, pose);
    if (r.bodyPose != pose) {  // moved by code since the body last moved it
      const btTransform t = ToBt(pose);
      if (!rb->isKinematic) r.body->setInterpolationWorldTransform(t);
      Place(*r.body, t);
      r.body->activate(true);
      r.bodyPose = pose;
    }
  }
  if (r.pose != pose) {
    for (auto& slot : r.colliders) PlaceOwn(*slot, pose);
    r.pose = pose;
  }
  r.prepared = true;
  r.version = o.transformVersion();
}

void World3D::Prepare() {
  for (size_t i = 0; i < records_.size(); ++i) {
    BodyRecord3D& r = *records_[i];
    const auto& components = r.object->components();
    for (size_t k = r.componentsHeard; k < components.size(); ++k)
      r.hears = r.hears || components[k]->hearsTriggers3D();
    r.componentsHeard = components.size();
    PrepareRecord(r);
  }
}

void World3D::FollowBodies() {
  for (auto& rp : records_) {
    BodyRecord3D& r = *rp;
    // Kinematic bodies follow the object, not the reverse, and sleeping bodies have not moved.
    if (!r.body || r.frozen || r.body->isKinematicObject() || !r.body->isActive()) continue;
    const btTransform& t = r.body->getWorldTransform();
    const btQuaternion q = t.getRotation();
    r.object->SetPosition(FromBt(t.getOrigin()));
    r.object->SetRotation(FromBt(q));
    // Read back from the object rather than taken from Bullet: converting through the object's
    // transform may round, and a difference would look like a move by code at the next Prepare.
    r.bodyPose = ReadPose3D(*r.object);
  }
}

void World3D::Step(Engine& engine, float seconds) {
  Prepare();
  for (const std::string& line : notes_) engine.log().Write(line);
  notes_.clear();
  // A world with nothing in it (every 2D game's) would only turn Bullet's empty loops and
  // broadphase counters; nothing it keeps depends on how many such steps there were.
  if (world_.getNumCollisionObjects() > 0) world_.stepSimulation(seconds, 0);  // one step of exactly `seconds`
  FollowBodies();
  triggers_.Collect(dispatcher_);
  triggers_.Deliver(engine);
}

bool World3D::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit* hit, bool includeTriggers) {
  const Vec3 dir = direction.Normalized();
  // Written as a negation so that a NaN distance is refused as well.
  if (!(maxDistance > 0) || dir == Vec3{} || !std::isfinite(dir.x + dir.y + dir.z)) return false;
  bool held = false;
  origin = ClampPhysical(origin, PhysicalLimits::kPosition, &held);
  // Makes an infinite distance usable. Two points within the position limit L on each axis are at
  // most 2 * sqrt(3) * L, about 3.46 L, apart, so 4 L still reaches across the whole range.
  maxDistance = std::min(maxDistance, 4 * PhysicalLimits::kPosition);
  Prepare();
  // The ray test finds candidates by their bounding boxes, which would still be at the old places
  // for objects moved since the last step.
  world_.updateAabbs();
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  btCollisionWorld::ClosestRayResultCallback result(from, to);
  // Bullet checks both directions, so the ray needs a group that the objects' masks accept; each
  // mask used for adding objects includes kQuery.
  result.m_collisionFilterGroup = kQuery;
  result.m_collisionFilterMask = kDynamic | kKinematic | (includeTriggers ? kTrigger : 0);
  world_.rayTest(from, to, result);
  if (!result.hasHit()) return false;
  if (hit) {
    auto* proxy = static_cast<const Proxy3D*>(result.m_collisionObject->getUserPointer());
    hit->object = proxy ? proxy->object : nullptr;
    // The fraction is of the ray's full length, and the direction is normalized: 0.25 of a ray of
    // 40 is a distance of 10.
    hit->distance = result.m_closestHitFraction * maxDistance;
    hit->point = FromBt(result.m_hitPointWorld);
    hit->normal = FromBt(result.m_hitNormalWorld);
  }
  return true;
}

}  // namespace ql
