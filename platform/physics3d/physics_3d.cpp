/*
 * Passes the engine's hooks and the components' registrations on to one World3D, which does the
 * work with Bullet. Frame time goes through the stepper first, which decides how many fixed steps
 * the world takes. Gravity is held within its limit here, before Bullet gets it.
 */
#include "platform/physics3d/physics_3d.h"

#include <cmath>

#include "platform/core/physical_limits.h"
#include "platform/physics3d/world3d.h"

namespace ql {

Physics3D::Physics3D() : world_(std::make_unique<World3D>()) {}
// Defined here because the unique_ptr must see World3D complete to delete it; the header only
// declares it.
Physics3D::~Physics3D() = default;

void Physics3D::StepPhysics(Engine& engine, float scaledDeltaTime) {
  stepper_.Run(engine.log(), scaledDeltaTime, [&] { world_->Step(engine, kFixedStep); });
}

void Physics3D::ObjectDestroyed(Engine&, Object& object) { world_->Forget(object); }

bool Physics3D::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit* hit, bool includeTriggers) {
  return world_->Raycast(origin, direction, maxDistance, hit, includeTriggers);
}

Vec3 Physics3D::gravity() const {
  btVector3 g = world_->bullet().getGravity();
  return {g.x(), g.y(), g.z()};
}

void Physics3D::SetGravity(Vec3 gravity) {
  bool held = false;
  const Vec3 g = ClampPhysical(gravity, PhysicalLimits::kGravity, &held);
  // The text is put together only while the stepper has no gravity note yet.
  if (held && !stepper_.gravityNoted())
    stepper_.NoteGravity("physics3d: gravity (" + PhysicalText(gravity.x) + ", " + PhysicalText(gravity.y) + ", " +
                         PhysicalText(gravity.z) + ") is beyond ±" + PhysicalText(PhysicalLimits::kGravity) +
                         "; held within");
  world_->bullet().setGravity({g.x, g.y, g.z});
}

void Physics3D::AddCollider(Collider3D& collider) { world_->AddCollider(collider); }
void Physics3D::RemoveCollider(Collider3D& collider) { world_->RemoveCollider(collider); }
void Physics3D::AddRigidbody(Rigidbody3D& body) { world_->AddRigidbody(body); }
void Physics3D::RemoveRigidbody(Rigidbody3D& body) { world_->RemoveRigidbody(body); }

}  // namespace ql
