// The 3D physics room: what games and hosts use.
#pragma once

#include "platform/physics3d/collider3d.h"
#include "platform/physics3d/cube.h"
#include "platform/physics3d/physics_3d.h"
#include "platform/physics3d/rigidbody3d.h"

namespace ql {

class ClassRegistry;

// Rigidbody3D, BoxCollider3D and SphereCollider3D, for scene files.
void RegisterPhysics3DClasses(ClassRegistry& registry);

}  // namespace ql
