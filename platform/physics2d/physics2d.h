// The 2D physics room: what games and hosts use.
#pragma once

#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/physics2d/polygon_collider2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace ql {

class ClassRegistry;

// Rigidbody2D, BoxCollider2D, CircleCollider2D and PolygonCollider2D, for scene files.
void RegisterPhysics2DClasses(ClassRegistry& registry);

}  // namespace ql
