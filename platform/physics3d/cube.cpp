/*
 * Creates the object in the engine, then sets its collider's size explicitly.
 */
#include "platform/physics3d/cube.h"

#include "platform/physics3d/collider3d.h"

namespace ql {

Object& CreateCube(Engine& engine, std::string_view name) {
  Object& cube = engine.CreateObject(name);
  cube.Add<BoxCollider3D>().size = {1, 1, 1};
  return cube;
}

}  // namespace ql
