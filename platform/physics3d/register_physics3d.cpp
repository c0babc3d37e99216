/*
 * Pairs each 3D physics component class with the name it is registered under.
 */
#include "platform/data/class_registry.h"
#include "platform/physics3d/physics3d.h"

namespace ql {

void RegisterPhysics3DClasses(ClassRegistry& r) {
  r.Add<Rigidbody3D>("Rigidbody3D");
  r.Add<BoxCollider3D>("BoxCollider3D");
  r.Add<SphereCollider3D>("SphereCollider3D");
}

}  // namespace ql
