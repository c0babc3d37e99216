// The 3D physics system over Bullet: fixed steps, colliders moved by their objects'
// transforms, Rigidbody3D bodies, trigger callbacks after each step, and ray casts. The host
// adds it: engine.AddSystem(std::make_unique<ql::Physics3D>());
#pragma once

#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/core/physics_stepper.h"

namespace ql {

class Collider3D;
class Rigidbody3D;
class World3D;

struct RayHit {
  Object* object = nullptr;
  float distance = 0;
  Vec3 point{};
  Vec3 normal{};
};

class Physics3D : public EngineSystem {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr int kMaxStepsPerFrame = 8;
  static constexpr int kSolverIterations = 10;

  Physics3D();
  ~Physics3D() override;

  void StepPhysics(Engine& engine, float scaledDeltaTime) override;
  void ObjectDestroyed(Engine& engine, Object& object) override;

  // The nearest collider along the ray within maxDistance. `direction` need not be unit length.
  // Triggers are passed through unless asked for. Colliders are where their objects are now.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit* hit, bool includeTriggers = false);

  Vec3 gravity() const;
  void SetGravity(Vec3 gravity);
  uint64_t stepCount() const { return stepper_.stepCount(); }

  // Components call these from their enable and disable hooks.
  void AddCollider(Collider3D& collider);
  void RemoveCollider(Collider3D& collider);
  void AddRigidbody(Rigidbody3D& body);
  void RemoveRigidbody(Rigidbody3D& body);

  // The Bullet side, for the components and for tests and benchmarks that look inside.
  World3D& world() { return *world_; }

 private:
  std::unique_ptr<World3D> world_;
  PhysicsStepper stepper_{kFixedStep, kMaxStepsPerFrame};
};

}  // namespace ql
