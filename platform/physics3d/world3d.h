// The Bullet world behind Physics3D and what it keeps for each object.
//
// Each collider without a Rigidbody3D, and each trigger, is its own collision object moved by
// the object's transform (kinematic, never deactivated). A Rigidbody3D gathers the object's
// solid colliders into one compound body. Collision groups let triggers meet everything,
// kinematic solids meet bodies and triggers, and keep kinematic pairs out of the narrow phase.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/spare_nodes.h"
#include "platform/physics3d/bullet_heap.h"
#include "platform/physics3d/collider3d.h"
#include "platform/physics3d/in_place.h"
#include "platform/physics3d/physics_3d.h"
#include "platform/physics3d/pose3d.h"
#include "platform/physics3d/rigidbody3d.h"
#include "platform/physics3d/still_aware_world.h"
#include "platform/physics3d/trigger_tracker3d.h"

namespace ql {

struct ColliderSlot3D {
  Collider3D* collider = nullptr;
  bool built = false;              // shape and trigger below are what was last built
  Collider3D::ShapeInputs inputs;  // what the shape was last made from
  bool solid = false;              // has volume
  bool trigger = false;
  bool inBody = false;  // a child of the Rigidbody3D's compound shape
  Shape3D shape;
  InPlace<btCollisionShape, btBoxShape, btSphereShape> btShape;
  // A trigger's collision object or a kinematic solid's body, unless the shape is part of a
  // Rigidbody3D's body.
  InPlace<btCollisionObject, btCollisionObject, btRigidBody> own;
  Proxy3D proxy;
  // The turned part of the own object's transform (the rotation's basis times the centre's
  // frame, and the centre turned) for the rotation and centre it was made for, bit for bit.
  bool turnKept = false;
  Quat turnRotation;
  Vec3 turnCenter;
  btMatrix3x3 turnBasis = btMatrix3x3::getIdentity();
  btVector3 turnOffset{0, 0, 0};
};

struct BodyRecord3D {
  Object* object = nullptr;
  Rigidbody3D* rigidbody = nullptr;
  std::vector<std::unique_ptr<ColliderSlot3D>> colliders;  // Bullet points at their proxies
  // Kept with the record, emptied when the body goes: a new one allocates (its tree).
  std::unique_ptr<btCompoundShape> compound;
  InPlace<btRigidBody, btRigidBody> body;
  Proxy3D bodyProxy;
  Pose3D pose;      // given to the collider objects last
  Pose3D bodyPose;  // given to, or taken from, the body last
  bool rebuildBody = true;
  float appliedMass = 0;
  bool appliedKinematic = false;
  bool frozen = false;    // the object is being destroyed: out of the world
  bool prepared = false;  // brought up to date at least once, at transform version `version`
  uint64_t version = 0;
  bool clampLogged = false;    // its pose or a shape went past the limits once: said so
  bool hears = false;          // a component of the object has a 3D trigger callback
  size_t componentsHeard = 0;  // how many of its components `hears` has looked at (none go away)

  bool empty() const { return !rigidbody && colliders.empty(); }
};

class World3D {
 public:
  enum Group : int { kDynamic = 1, kKinematic = 2, kTrigger = 4, kQuery = 8 };
  static constexpr int kAllGroups = kDynamic | kKinematic | kTrigger | kQuery;

  World3D();
  ~World3D();
  World3D(const World3D&) = delete;
  World3D& operator=(const World3D&) = delete;

  btDiscreteDynamicsWorld& bullet() { return world_; }

  void AddCollider(Collider3D& collider);
  void RemoveCollider(Collider3D& collider);
  void AddRigidbody(Rigidbody3D& body);
  void RemoveRigidbody(Rigidbody3D& body);
  void Forget(const Object& object);

  // Bodies and collider objects brought up to date with the objects' transforms.
  void Prepare();
  void Step(Engine& engine, float seconds);
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit* hit, bool includeTriggers);

  // Removed records and slots, and the records' compound shapes, are kept for later objects
  // (the default); without, each is made new as before, for comparisons.
  void KeepForReuse(bool keep) { keep_ = keep; }
  // Still objects' boxes and velocities are kept between steps (the default); without, Bullet
  // computes them again each step, for comparisons.
  void SkipStill(bool skip) { world_.SkipStill(skip); }

  btRigidBody* BodyOf(const Rigidbody3D& body) const;
  const Object* OwnerOf(const Object& object) const;
  size_t recordCount() const { return records_.size(); }

 private:
  // A pair with a trigger where neither object hears triggers gets no narrow phase: nothing it
  // finds would reach anyone. Asked at every step, so a pair overlapping when a callback is
  // added is met, and entered, at the next one.
  class Dispatcher : public btCollisionDispatcher {
   public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  };

  class PairFilter : public btOverlapFilterCallback {
   public:
    explicit PairFilter(const World3D& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

   private:
    const World3D& world_;
  };

  BodyRecord3D& RecordFor(Object& object);
  BodyRecord3D* Find(const Object& object) const;
  void RemoveRecord(BodyRecord3D& record);
  void TearDown(BodyRecord3D& record);  // every Bullet object of the record out and gone
  void DropOwn(ColliderSlot3D& slot);
  void DropBody(BodyRecord3D& record);
  void PrepareRecord(BodyRecord3D& record);
  static bool Unchanged(const BodyRecord3D& record);
  void BuildSlot(BodyRecord3D& record, ColliderSlot3D& slot, const Pose3D& pose);
  void BuildBody(BodyRecord3D& record, const Pose3D& pose);
  void PlaceOwn(ColliderSlot3D& slot, const Pose3D& pose);
  static void Place(btCollisionObject& o, const btTransform& t);
  void FollowBodies();

  // Bullet's default pools (4,096 manifolds and algorithms, several MB written at start-up) are
  // far beyond our worlds; past a pool's end Bullet allocates on the heap, with the same results.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }
  // Bullet's allocations are counted from before main; this call also links that switch into
  // every program that makes a world.
  struct CountsBullet {
    CountsBullet() { CountBulletAllocations(); }
  } countsBullet_;
  btDefaultCollisionConfiguration config_{PoolSizes()};
  Dispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  StillAwareWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  PairFilter filter_{*this};
  TriggerTracker3D triggers_;
  std::vector<std::unique_ptr<BodyRecord3D>> records_;
  std::unordered_map<const Object*, BodyRecord3D*> byObject_;
  // Storage of removed records, slots and map nodes, kept so that objects made during play
  // allocate nothing here (a record's slot list keeps its capacity).
  std::vector<std::unique_ptr<BodyRecord3D>> spareRecords_;
  std::vector<std::unique_ptr<ColliderSlot3D>> spareSlots_;
  SpareNodes<decltype(byObject_)> spareNodes_{256};
  bool keep_ = true;
  uint32_t nextSerial_ = 1;
  std::vector<std::string> notes_;  // clamp lines, written to the log at the next step
};

}  // namespace ql
