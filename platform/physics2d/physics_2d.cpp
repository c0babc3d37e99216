/*
 * Connects the engine to the 2D world: frame time goes through the stepper, which runs the world
 * in fixed steps, and component changes are passed straight on to the world.
 */
#include "platform/physics2d/physics_2d.h"

#include <cmath>

#include "platform/core/physical_limits.h"
#include "platform/physics2d/world2d.h"

namespace ql {

Physics2D::Physics2D() : world_(std::make_unique<World2D>()) {}
// Defined here because the unique_ptr needs the complete World2D to delete it, and the header only
// declares it.
Physics2D::~Physics2D() = default;

void Physics2D::StepPhysics(Engine& engine, float scaledDeltaTime) {
  stepper_.Run(engine.log(), scaledDeltaTime, [&] { world_->Step(engine, kFixedStep); });
}

void Physics2D::ObjectDestroyed(Engine&, Object& object) { world_->Forget(object); }

Vec2 Physics2D::gravity() const {
  b2Vec2 g = world_->box2d().GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 gravity) {
  bool held = false;
  const Vec2 g = ClampPhysical(gravity, PhysicalLimits::kGravity, &held);
  // The clamp applies on each call; the message is built only while the stepper has none noted.
  if (held && !stepper_.gravityNoted())
    stepper_.NoteGravity("physics2d: gravity " + PhysicalText(gravity) + " is beyond ±" +
                         PhysicalText(PhysicalLimits::kGravity) + "; held within");
  world_->box2d().SetGravity({g.x, g.y});
}

void Physics2D::AddCollider(Collider2D& collider) { world_->AddCollider(collider); }
void Physics2D::RemoveCollider(Collider2D& collider) { world_->RemoveCollider(collider); }
void Physics2D::AddRigidbody(Rigidbody2D& body) { world_->AddRigidbody(body); }
void Physics2D::RemoveRigidbody(Rigidbody2D& body) { world_->RemoveRigidbody(body); }

}  // namespace ql
