/*
 * Enters a collider into the engine's Physics2D system while it is enabled; without that system
 * both hooks do nothing.
 */
#include "platform/physics2d/collider2d.h"

#include "platform/physics2d/physics_2d.h"

namespace ql {

void Collider2D::OnEnable() {
  if (auto* physics = engine().System<Physics2D>()) physics->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (auto* physics = engine().System<Physics2D>()) physics->RemoveCollider(*this);
}

}  // namespace ql
