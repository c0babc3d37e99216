#include "platform/physics3d/physics_3d.h"

#include <cmath>

#include "platform/physics3d/world3d.h"

namespace ql {

Physics3D::Physics3D() : world_(std::make_unique<World3D>()) {}
Physics3D::~Physics3D() = default;

void Physics3D::StepPhysics(Engine& engine, float scaledDeltaTime) {
  if (!(scaledDeltaTime > 0)) return;
  accumulator_ += scaledDeltaTime;
  constexpr double kSlack = 1e-6;  // sixty frames of 1/60 s make fifty steps
  int steps = 0;
  while (accumulator_ + kSlack >= kFixedStep) {
    if (steps == kMaxStepsPerFrame) {
      accumulator_ = std::fmod(accumulator_, static_cast<double>(kFixedStep));
      break;
    }
    accumulator_ -= kFixedStep;
    world_->Step(engine, kFixedStep);
    ++steps;
    ++stepCount_;
  }
  if (accumulator_ < 0) accumulator_ = 0;
}

void Physics3D::ObjectDestroyed(Engine&, Object& object) { world_->Forget(object); }

bool Physics3D::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit* hit, bool includeTriggers) {
  return world_->Raycast(origin, direction, maxDistance, hit, includeTriggers);
}

Vec3 Physics3D::gravity() const {
  btVector3 g = world_->bullet().getGravity();
  return {g.x(), g.y(), g.z()};
}

void Physics3D::SetGravity(Vec3 gravity) { world_->bullet().setGravity({gravity.x, gravity.y, gravity.z}); }

void Physics3D::AddCollider(Collider3D& collider) { world_->AddCollider(collider); }
void Physics3D::RemoveCollider(Collider3D& collider) { world_->RemoveCollider(collider); }
void Physics3D::AddRigidbody(Rigidbody3D& body) { world_->AddRigidbody(body); }
void Physics3D::RemoveRigidbody(Rigidbody3D& body) { world_->RemoveRigidbody(body); }

}  // namespace ql
