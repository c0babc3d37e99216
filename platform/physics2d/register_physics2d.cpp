/*
 * Registers the body and the three collider classes under the names by which a ClassRegistry knows
 * them.
 */
#include "platform/data/class_registry.h"
#include "platform/physics2d/physics2d.h"

namespace ql {

void RegisterPhysics2DClasses(ClassRegistry& r) {
  r.Add<Rigidbody2D>("Rigidbody2D");
  r.Add<BoxCollider2D>("BoxCollider2D");
  r.Add<CircleCollider2D>("CircleCollider2D");
  r.Add<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace ql
