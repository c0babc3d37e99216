#include "platform/physics2d/physics_2d.h"

#include <cmath>

#include "platform/physics2d/world2d.h"

namespace ql {

Physics2D::Physics2D() : world_(std::make_unique<World2D>()) {}
Physics2D::~Physics2D() = default;

void Physics2D::StepPhysics(Engine& engine, float scaledDeltaTime) {
  for (int steps = clock_.Advance(scaledDeltaTime); steps > 0; --steps) {
    world_->Step(engine, kFixedStep);
    ++stepCount_;
  }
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
