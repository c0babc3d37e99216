// The Box2D world behind Physics2D and the bodies it keeps for each object.
//
// Every object with colliders or a Rigidbody2D has one record and up to two bodies:
// - solid: the Rigidbody2D's body (dynamic or kinematic), or, without one, a kinematic body
//   moved by the object's transform; holds the solid fixtures;
// - sensor: a dynamic body without gravity, set to the object's transform before every step;
//   holds the trigger fixtures. Box2D only makes contacts where one body is dynamic, so putting
//   every trigger on a dynamic body lets two transform-moved objects report overlaps, while
//   sensors still push nothing.
// Transform-moved bodies may fall asleep while their objects stay put; each move wakes them.
//
// Box2D solves every awake body's island, and sensor contacts join no island, so each awake
// sensor body would be an island of its own, with its own profile timers, for nothing: its
// velocity is zero and it only needs to be awake for the overlap tests. So a fixed step is two
// Box2D steps: one of zero time (new pairs and overlap tests, no solve) with the sensor bodies
// that should be awake awake, then the real one with them asleep, so the solve skips them; they
// are woken again after it. The layer counts their still time and lets them sleep at the step at
// which Box2D would have (b2_timeToSleep).
#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/spare_nodes.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/contact_queue2d.h"
#include "platform/physics2d/pose2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace ql {

struct ColliderSlot2D {
  Collider2D* collider = nullptr;
  bool built = false;  // what follows is what was last built, or refused
  bool refused = false;
  bool trigger = false;
  float friction = 0;
  Vec2 scale{};
  std::array<float, 4> numbers{};  // the collider's outline inputs
  std::vector<Vec2> points;
  Outline2D outline;
  b2Body* body = nullptr;
  std::vector<b2Fixture*> fixtures;
  bool clampLogged = false;  // its outline went past the limits once: said so
};

struct BodyRecord2D {
  Object* object = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  std::vector<ColliderSlot2D> colliders;
  b2Body* solid = nullptr;
  b2Body* sensor = nullptr;
  Pose2D solidPose, sensorPose;  // last pose given to, or taken from, each body
  float appliedMass = 0;
  bool massDirty = true;
  bool frozen = false;  // the object is being destroyed: its bodies are switched off
  bool poseClampLogged = false;
  bool sensorAwake = false;    // the sensor body is awake but for the solve
  float rest = 0;              // seconds the awake sensor body has stayed put, as Box2D counts them
  bool hears = false;          // a component of the object has a 2D contact callback
  size_t componentsHeard = 0;  // how many of its components `hears` has looked at (none go away)
  // The pose and the scale read at a transform version, held within the limits.
  uint64_t poseVersion = UINT64_MAX, scaleVersion = UINT64_MAX;
  Pose2D pose;
  Vec2 scale{};
  // Brought up to date at this transform version with its bodies where its object is, and no
  // Rigidbody2D to apply: while its transform and colliders stay, a step has nothing to do.
  bool settled = false;
  uint64_t settledVersion = 0;
  float reach = 0;  // the farthest point of its fixtures from the object's origin

  // Moved only so that its overlaps are seen: with no ear of its own, nothing but a hearing
  // object's contact with it counts.
  bool OnlyOverlaps() const { return !hears && !rigidbody && !solid && sensor; }

  bool empty() const { return !rigidbody && colliders.empty(); }
};

class World2D {
 public:
  World2D();
  ~World2D();
  World2D(const World2D&) = delete;
  World2D& operator=(const World2D&) = delete;

  b2World& box2d() { return world_; }

  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void AddRigidbody(Rigidbody2D& body);
  void RemoveRigidbody(Rigidbody2D& body);
  void Forget(const Object& object);

  // One fixed step: bring bodies up to date with the objects, step, move the objects with
  // their bodies, then call the contact callbacks.
  void Step(Engine& engine, float seconds);

  b2Body* BodyOf(const Rigidbody2D& body) const;
  // The object whose body a collider on `object` rides: the nearest one, itself or above it,
  // with a Rigidbody2D; else the object itself.
  const Object* OwnerOf(const Object& object) const;
  size_t recordCount() const { return records_.size(); }

  // Whether awake sensor bodies go through Box2D's solve in one plain step, Box2D putting them to
  // sleep (off by default). Tests compare with it on; set it before the first body is made.
  void SolveSensors(bool on) { solveSensors_ = on; }
  size_t awakeSensors() const { return awakeSensors_.size(); }
  // Whether bodies that only overlap are left unmoved far from every hearing object (on by
  // default). Tests compare with it off.
  void SkipFarOverlaps(bool on) { skipFar_ = on; }

 private:
  BodyRecord2D& RecordFor(Object& object);
  BodyRecord2D* Find(const Object& object) const;
  void RemoveRecord(BodyRecord2D& record);

  void Prepare(Engine& engine);
  const Pose2D& PoseOf(Engine& engine, BodyRecord2D& record);
  bool NearHearing(float x, float y, float reach) const;
  // Both where its object is and where Box2D last saw it.
  bool FarFromHearing(const BodyRecord2D& record) const;
  void PrepareRecord(Engine& engine, BodyRecord2D& record);
  static bool Settled(const BodyRecord2D& record);
  void BuildSlot(BodyRecord2D& record, ColliderSlot2D& slot, bool trigger, const Pose2D& pose);
  void DropFixtures(BodyRecord2D& record, ColliderSlot2D& slot);
  void DropUnusedBodies(BodyRecord2D& record);
  void DestroySolid(BodyRecord2D& record);
  void DestroySensor(BodyRecord2D& record);
  void WakeSensor(BodyRecord2D& record);
  void ForgetAwake(BodyRecord2D& record);
  void RestSensors(float seconds);
  b2Body* SolidBody(BodyRecord2D& record, const Pose2D& pose);
  b2Body* SensorBody(BodyRecord2D& record, const Pose2D& pose);
  void ApplyRigidbody(BodyRecord2D& record);
  void ApplyMass(BodyRecord2D& record);
  void FollowBodies();

  b2World world_;
  float lastSeconds_ = 0;  // the length of the last step that took time (Box2D keeps its inverse)
  bool solveSensors_ = false;
  bool skipFar_ = true;
  std::vector<BodyRecord2D*> awakeSensors_;  // records whose sensor body is awake, in no order
  // This step's hearing objects, as circles round their fixtures; unknown while one of them has
  // shapes not yet built to its scale.
  struct Ear {
    float x, y, reach;
  };
  std::vector<Ear> ears_;
  bool earsKnown_ = false;
  ContactQueue2D contacts_;
  std::vector<std::unique_ptr<BodyRecord2D>> records_;  // creation order keeps runs repeatable
  std::unordered_map<const Object*, BodyRecord2D*> byObject_;
  // Storage of removed records, slots and map nodes, kept so that objects made during play
  // allocate nothing here (their lists keep their capacity).
  std::vector<std::unique_ptr<BodyRecord2D>> spareRecords_;
  std::vector<ColliderSlot2D> spareSlots_;
  SpareNodes<decltype(byObject_)> spareNodes_{256};
  Outline2D scratch_;
  std::string problem_;
};

}  // namespace ql
