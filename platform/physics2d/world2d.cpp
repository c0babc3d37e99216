#include "platform/physics2d/world2d.h"

#include <algorithm>

#include "platform/core/physical_limits.h"
#include "platform/core/same_bits.h"
#include "platform/physics2d/convex_outline.h"
#include "platform/physics2d/physics_2d.h"

namespace ql {
namespace {

void SetPose(b2Body& body, const Pose2D& pose) { body.SetTransform({pose.x, pose.y}, pose.angle); }

float ReachOf(const BodyRecord2D& r) {
  float reach = 0;
  for (const ColliderSlot2D& slot : r.colliders)
    for (const OutlinePiece2D& piece : slot.outline.pieces) {
      if (piece.circle) reach = std::max(reach, piece.center.Length() + piece.radius);
      for (int i = 0; i < piece.count; ++i) reach = std::max(reach, piece.points[i].Length());
    }
  return reach + b2_polygonRadius;
}

// Whether a slot was built from these outline inputs. Equal bits make the same outline; inputs
// equal but for the sign of a zero are rebuilt, and the rebuilt outline found equal.
bool BuiltFrom(const ColliderSlot2D& slot, const OutlineInputs2D& inputs) {
  return SameBits(slot.numbers, inputs.numbers) &&
         (inputs.points ? SameBits(*inputs.points, slot.points) : slot.points.empty());
}

// Beyond the circles' sum by this much, a skipped move cannot hide an overlap.
constexpr float kEarMargin = 0.5f;

}  // namespace

World2D::World2D() : world_(b2Vec2(0, -9.81f)), contacts_(*this) {
  world_.SetContactListener(&contacts_);
  world_.SetContactFilter(&contacts_);
  // Forces are applied before the step and must last through both of its Box2D steps.
  world_.SetAutoClearForces(false);
}

// Components are already gone at engine teardown: the records hold stale pointers that must
// not be touched; b2World frees the bodies.
World2D::~World2D() = default;

// ---------------------------------------------------------------- records

BodyRecord2D* World2D::Find(const Object& object) const {
  auto it = byObject_.find(&object);
  return it == byObject_.end() ? nullptr : it->second;
}

namespace {

// A kept slot or record made new, its lists keeping their storage.
void Renew(ColliderSlot2D& slot) {
  // Assigning a fresh slot would free the lists' storage, so the lists are moved out first and put
  // back empty.
  std::vector<Vec2> points = std::move(slot.points);
  std::vector<OutlinePiece2D> pieces = std::move(slot.outline.pieces);
  std::vector<b2Fixture*> fixtures = std::move(slot.fixtures);
  slot = ColliderSlot2D{};
  points.clear();
  pieces.clear();
  fixtures.clear();
  slot.points = std::move(points);
  slot.outline.pieces = std::move(pieces);
  slot.fixtures = std::move(fixtures);
}

void Renew(BodyRecord2D& record) {
  std::vector<ColliderSlot2D> colliders = std::move(record.colliders);
  record = BodyRecord2D{};
  colliders.clear();
  record.colliders = std::move(colliders);
}

// Limit for each of the two spare lists; what goes beyond it is freed.
constexpr size_t kMaxSpares = 256;

}  // namespace

// Finds the object's record or makes one. records_ owns it and byObject_ only points to it; the
// record lives on the heap, so that pointer stays valid when records_ grows or shifts.
BodyRecord2D& World2D::RecordFor(Object& object) {
  if (BodyRecord2D* r = Find(object)) return *r;
  std::unique_ptr<BodyRecord2D> record = TakeKeptOrNew(spareRecords_);
  record->object = &object;
  BodyRecord2D& r = *record;
  records_.push_back(std::move(record));
  spareNodes_.Insert(byObject_, &object, &r);
  return r;
}

// Destroys the bodies and takes the record out of both containers. The reference must not be used
// afterwards: the record is freed or waits among the spares for another object. Box2D forbids
// destroying bodies inside its step, so this must run outside it.
void World2D::RemoveRecord(BodyRecord2D& record) {
  if (record.solid) world_.DestroyBody(record.solid);
  DestroySensor(record);
  spareNodes_.EraseKey(byObject_, record.object);
  auto it = std::find_if(records_.begin(), records_.end(), [&](const auto& r) { return r.get() == &record; });
  if (it == records_.end()) return;
  if (spareRecords_.size() < kMaxSpares) {
    // The slots are saved before Renew, which clears the record's collider list.
    for (ColliderSlot2D& slot : (*it)->colliders)
      if (spareSlots_.size() < kMaxSpares) spareSlots_.push_back(std::move(slot));
    Renew(**it);
    spareRecords_.push_back(std::move(*it));
  }
  records_.erase(it);
}

void World2D::Forget(const Object& object) {
  if (BodyRecord2D* r = Find(object)) RemoveRecord(*r);
}

// The nearest object, from this one upwards, that has a Rigidbody2D, or the object itself if there
// is none. A wheel without its own Rigidbody2D under a car that has one gives the car, so
// ContactQueue2D lets the two pass through each other.
const Object* World2D::OwnerOf(const Object& object) const {
  for (const Object* o = &object; o; o = o->parent())
    if (BodyRecord2D* r = Find(*o); r && r->rigidbody) return o;
  return &object;
}

// A second Rigidbody2D on the same object gets null here, because the record names only the first.
b2Body* World2D::BodyOf(const Rigidbody2D& body) const {
  BodyRecord2D* r = Find(body.object());
  return r && r->rigidbody == &body ? r->solid : nullptr;
}

// ---------------------------------------------------------------- components

void World2D::AddCollider(Collider2D& collider) {
  BodyRecord2D& r = RecordFor(collider.object());
  for (auto& slot : r.colliders)
    if (slot.collider == &collider) return;
  ColliderSlot2D slot;
  if (!spareSlots_.empty()) {
    slot = std::move(spareSlots_.back());
    spareSlots_.pop_back();
    Renew(slot);
  }
  slot.collider = &collider;
  r.colliders.push_back(std::move(slot));
}

// The fixtures go first, while the slot still lists them; only then is the slot moved to the
// spares and erased. Unknown colliders are ignored.
void World2D::RemoveCollider(Collider2D& collider) {
  BodyRecord2D* r = Find(collider.object());
  if (!r) return;
  auto it = std::find_if(r->colliders.begin(), r->colliders.end(),
                         [&](const ColliderSlot2D& s) { return s.collider == &collider; });
  if (it == r->colliders.end()) return;
  DropFixtures(*r, *it);
  if (spareSlots_.size() < kMaxSpares) spareSlots_.push_back(std::move(*it));
  r->colliders.erase(it);
  if (r->empty())
    RemoveRecord(*r);
  else
    DropUnusedBodies(*r);
}

void World2D::AddRigidbody(Rigidbody2D& body) {
  BodyRecord2D& r = RecordFor(body.object());
  if (r.rigidbody == &body) return;
  if (r.rigidbody) {
    body.engine().log().Write("physics2d: '" + body.object().name() +
                              "' has a second Rigidbody2D; only the first one moves it");
    return;
  }
  DestroySolid(r);  // the transform-moved body gives way to the Rigidbody2D's
  r.rigidbody = &body;
  r.massDirty = true;
}

// The speeds must be read before DestroySolid. They go into the component in Box2D's units, so the
// angular one is in radians per second.
void World2D::RemoveRigidbody(Rigidbody2D& body) {
  BodyRecord2D* r = Find(body.object());
  if (!r || r->rigidbody != &body) return;
  if (r->solid) {
    // Kept for when the object shows again.
    b2Vec2 v = r->solid->GetLinearVelocity();
    body.velocity_ = {v.x, v.y};
    body.angularVelocity_ = r->solid->GetAngularVelocity();
  }
  DestroySolid(*r);
  r->rigidbody = nullptr;
  if (r->empty()) RemoveRecord(*r);
}

// ---------------------------------------------------------------- the step

bool World2D::Settled(const BodyRecord2D& r) {
  if (!r.settled || r.object->transformVersion() != r.settledVersion) return false;
  OutlineInputs2D inputs;
  for (const ColliderSlot2D& slot : r.colliders) {
    const Collider2D& c = *slot.collider;
    if (!slot.built || slot.trigger != c.isTrigger || slot.friction != c.appliedFriction()) return false;
    c.GetOutlineInputs(inputs);
    if (!BuiltFrom(slot, inputs)) return false;
  }
  return true;
}

void World2D::PrepareRecord(Engine& engine, BodyRecord2D& r) {
  Object& o = *r.object;
  if (o.pendingDestroy()) {
    // Destroyed earlier in the frame: it takes no part from now on.
    if (!r.frozen) {
      if (r.solid) r.solid->SetEnabled(false);
      if (r.sensor) {
        ForgetAwake(r);
        r.sensor->SetEnabled(false);
      }
      r.frozen = true;
    }
    return;
  }
  if (Settled(r)) return;
  // Far from every hearing object, where it is and where Box2D last saw it, a body that only
  // overlaps is left where it was: Box2D would reinsert it in its tree for nothing. (Within the
  // limits: one beyond them is held within, and says so, as any other.)
  bool leftAlone = false;
  if (r.OnlyOverlaps() && earsKnown_) {
    const Vec3 p = o.position();
    leftAlone =
        std::abs(p.x) <= PhysicalLimits::kPosition && std::abs(p.y) <= PhysicalLimits::kPosition && FarFromHearing(r);
  }
  if (!leftAlone) PoseOf(engine, r);  // first, as its limits are told before the scale's
  if (r.scaleVersion != o.transformVersion()) {
    r.scaleVersion = o.transformVersion();
    const Vec3 s3 = o.lossyScale();
    bool scaleHeld = false;
    r.scale = ClampPhysical(Vec2{s3.x, s3.y}, PhysicalLimits::kScale, &scaleHeld);
    if (scaleHeld && !r.poseClampLogged) {
      r.poseClampLogged = true;
      engine.log().Write("physics2d: '" + o.name() + "' has scale " + PhysicalText(Vec2{s3.x, s3.y}) + ", beyond ±" +
                         PhysicalText(PhysicalLimits::kScale) + "; its colliders are held within");
    }
  }
  const Vec2 scale = r.scale;
  if (r.rigidbody) SolidBody(r, PoseOf(engine, r));

  bool shapesChanged = false;
  OutlineInputs2D inputs;
  for (auto& slot : r.colliders) {
    const bool trigger = slot.collider->isTrigger;
    slot.collider->GetOutlineInputs(inputs);
    if (slot.built && slot.friction != slot.collider->appliedFriction()) {
      slot.friction = slot.collider->appliedFriction();
      for (b2Fixture* f : slot.fixtures) f->SetFriction(slot.friction);
      // Contacts mix the two frictions when they begin: remix the ones under way.
      if (slot.body)
        for (b2ContactEdge* edge = slot.body->GetContactList(); edge; edge = edge->next) edge->contact->ResetFriction();
    }
    if (slot.built && slot.trigger == trigger && slot.scale == scale && BuiltFrom(slot, inputs)) continue;
    slot.scale = scale;
    slot.trigger = trigger;
    slot.numbers = inputs.numbers;
    if (inputs.points)
      slot.points = *inputs.points;
    else
      slot.points.clear();

    if (!slot.collider->MakeOutline(scale, scratch_, problem_)) {
      if (slot.built && slot.refused) continue;  // one line per refusal, not per change
      engine.log().Write("physics2d: a collider on '" + o.name() + "' is left out: " + problem_);
      DropFixtures(r, slot);
      slot.built = slot.refused = true;
      slot.outline.pieces.clear();
      shapesChanged = true;
      continue;
    }
    if (ClampOutline(scratch_, PhysicalLimits::kSize) && !slot.clampLogged) {
      slot.clampLogged = true;
      engine.log().Write("physics2d: '" + o.name() + "': a collider's outline goes beyond ±" +
                         PhysicalText(PhysicalLimits::kSize) + " (size times scale); it is held within");
    }
    if (slot.built && !slot.refused && slot.body && slot.outline == scratch_ && (slot.body == r.sensor) == trigger)
      continue;
    BuildSlot(r, slot, trigger, PoseOf(engine, r));
    shapesChanged = true;
  }
  if (shapesChanged) {
    DropUnusedBodies(r);
    r.reach = ReachOf(r);
    // A shape that grew may reach a hearing object after all.
    if (leftAlone) leftAlone = FarFromHearing(r);
  }

  r.settled = !leftAlone && !r.rigidbody;
  r.settledVersion = o.transformVersion();
  if (leftAlone) return;
  const Pose2D pose = PoseOf(engine, r);
  if (r.rigidbody) {
    ApplyRigidbody(r);
    if (r.solidPose != pose) {  // moved by code since the body last moved it: teleport
      SetPose(*r.solid, pose);
      r.solid->SetAwake(true);
      r.solidPose = pose;
    }
  } else if (r.solid && r.solidPose != pose) {
    // SetTransform leaves a sleeping body asleep, and its contacts unchecked.
    SetPose(*r.solid, pose);
    r.solid->SetAwake(true);
    r.solidPose = pose;
  }
  if (r.sensor && r.sensorPose != pose) {
    SetPose(*r.sensor, pose);
    WakeSensor(r);
    r.sensorPose = pose;
  }
}

const Pose2D& World2D::PoseOf(Engine& engine, BodyRecord2D& r) {
  Object& o = *r.object;
  if (r.poseVersion == o.transformVersion()) return r.pose;
  // Read again only when the transform may have moved: the angle costs an atan2.
  r.poseVersion = o.transformVersion();
  Pose2D pose = ReadPose2D(o);
  // Box2D asserts on a non-finite position: the body gets the nearest sane one instead.
  bool held = false;
  const Vec2 xy = ClampPhysical(Vec2{pose.x, pose.y}, PhysicalLimits::kPosition, &held);
  r.pose = {xy.x, xy.y, ClampPhysical(pose.angle, 8.0f, &held)};
  if (held && !r.poseClampLogged) {
    r.poseClampLogged = true;
    engine.log().Write("physics2d: '" + o.name() + "' is at " + PhysicalText(o.position().xy()) + ", beyond ±" +
                       PhysicalText(PhysicalLimits::kPosition) + "; its body is held within");
  }
  return r.pose;
}

bool World2D::FarFromHearing(const BodyRecord2D& r) const {
  const Vec3 p = r.object->position();
  return !NearHearing(p.x, p.y, r.reach) && !NearHearing(r.sensorPose.x, r.sensorPose.y, r.reach);
}

bool World2D::NearHearing(float x, float y, float reach) const {
  for (const Ear& e : ears_) {
    const float dx = x - e.x, dy = y - e.y, d = reach + e.reach + kEarMargin;
    if (dx * dx + dy * dy <= d * d) return true;
  }
  return false;
}

void World2D::Prepare(Engine& engine) {
  ears_.clear();
  earsKnown_ = skipFar_;
  for (auto& rp : records_) {
    BodyRecord2D& r = *rp;
    if (r.frozen || r.object->pendingDestroy()) continue;
    const auto& components = r.object->components();
    bool hears = r.hears;
    for (size_t i = r.componentsHeard; i < components.size(); ++i) hears = hears || components[i]->hearsContacts2D();
    r.componentsHeard = components.size();
    if (hears != r.hears) {
      r.hears = hears;
      // Pairs left out while nobody heard them, or made while someone did, are weighed again.
      for (ColliderSlot2D& slot : r.colliders)
        for (b2Fixture* f : slot.fixtures) f->Refilter();
    }
    if (!hears) continue;
    const Vec3 s3 = r.object->lossyScale();
    for (const ColliderSlot2D& slot : r.colliders)
      if (!slot.built || slot.scale != Vec2{s3.x, s3.y}) earsKnown_ = false;
    // Where its bodies are: held within the limits as they are.
    bool held = false;
    const Vec2 at = ClampPhysical(r.object->position().xy(), PhysicalLimits::kPosition, &held);
    ears_.push_back({at.x, at.y, r.reach});
  }
  for (size_t i = 0; i < records_.size(); ++i) PrepareRecord(engine, *records_[i]);
}

// Only bodies with a Rigidbody2D write to their object; for the others the object's transform
// leads. The object keeps its z, and with fixedRotation also its rotation.
void World2D::FollowBodies() {
  for (auto& rp : records_) {
    BodyRecord2D& r = *rp;
    if (!r.rigidbody || !r.solid || r.frozen || !r.solid->IsAwake()) continue;
    Object& o = *r.object;
    const b2Vec2 p = r.solid->GetPosition();
    o.SetPosition({p.x, p.y, o.position().z});
    if (!r.rigidbody->fixedRotation) o.SetRotation(Quat::AngleAxis(r.solid->GetAngle() * kRadToDeg, {0, 0, 1}));
    // Read back from the object, not taken from the body, because the way through a quaternion
    // rounds the angle and can shift it by whole turns. Otherwise the next PrepareRecord would see
    // a difference and teleport the body.
    r.solidPose = ReadPose2D(o);
  }
}

void World2D::Step(Engine& engine, float seconds) {
  if (records_.empty() && world_.GetBodyCount() == 0 && seconds == lastSeconds_) {
    // Nothing to step (every 3D game's world): Box2D would only keep this step's length for
    // the next one's warm start, and it keeps that already.
    contacts_.Deliver(engine);
    return;
  }
  Prepare(engine);
  if (!awakeSensors_.empty()) {
    // New pairs and overlap tests with the sensor bodies awake; nothing moves in a step of no
    // time, so the real step's overlap tests find the same and report nothing more.
    world_.Step(0, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
    for (BodyRecord2D* r : awakeSensors_) r->sensor->SetAwake(false);
  }
  world_.Step(seconds, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
  if (seconds > 0) lastSeconds_ = seconds;
  world_.ClearForces();
  RestSensors(seconds);
  FollowBodies();
  contacts_.Deliver(engine);
}

}  // namespace ql
