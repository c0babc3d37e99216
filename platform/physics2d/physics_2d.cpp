#include "platform/physics2d/physics_2d.h"

#include <cmath>

#include "platform/physics2d/world2d.h"

namespace ql {

Physics2D::Physics2D() : world_(std::make_unique<World2D>()) {}
Physics2D::~Physics2D() = default;

void Physics2D::StepPhysics(Engine& engine, float scaledDeltaTime) {
  if (!(scaledDeltaTime > 0)) return;
  accumulator_ += scaledDeltaTime;
  // The tolerance lets sixty frames of 1/60 s make fifty steps, not forty-nine.
  constexpr double kSlack = 1e-6;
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

void Physics2D::ObjectDestroyed(Engine&, Object& object) { world_->Forget(object); }

Vec2 Physics2D::gravity() const {
  b2Vec2 g = world_->box2d().GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 gravity) { world_->box2d().SetGravity({gravity.x, gravity.y}); }

void Physics2D::AddCollider(Collider2D& collider) { world_->AddCollider(collider); }
void Physics2D::RemoveCollider(Collider2D& collider) { world_->RemoveCollider(collider); }
void Physics2D::AddRigidbody(Rigidbody2D& body) { world_->AddRigidbody(body); }
void Physics2D::RemoveRigidbody(Rigidbody2D& body) { world_->RemoveRigidbody(body); }

}  // namespace ql
