// The 2D physics system over Box2D: fixed steps, bodies for every object with a collider or a
// Rigidbody2D, and contact callbacks after each step. The host adds it:
//   engine.AddSystem(std::make_unique<ql::Physics2D>());
#pragma once

#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/core/physics_stepper.h"

namespace ql {

class Collider2D;
class Rigidbody2D;
class World2D;

class Physics2D : public EngineSystem {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr int kMaxStepsPerFrame = 8;  // a long frame drops time rather than spiral
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  Physics2D();
  ~Physics2D() override;

  void StepPhysics(Engine& engine, float scaledDeltaTime) override;
  void ObjectDestroyed(Engine& engine, Object& object) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);
  uint64_t stepCount() const { return stepper_.stepCount(); }

  // Components call these from their enable and disable hooks.
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  void AddRigidbody(Rigidbody2D& body);
  void RemoveRigidbody(Rigidbody2D& body);

  // The Box2D side, for the components and for tests and benchmarks that look inside.
  World2D& world() { return *world_; }

 private:
  std::unique_ptr<World2D> world_;
  PhysicsStepper stepper_{kFixedStep, kMaxStepsPerFrame};
};

}  // namespace ql
