// The built-in meshes, shared by every MeshRenderer: a unit cube and a sphere of radius 0.5, both
// centred on the origin. Triangles wind counter-clockwise seen from outside.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace ql {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // per vertex; the cube's repeat each face's normal on its 4 corners
  std::vector<int> indices;
};

// The cube has 24 vertices, four per face, faces in the order +x, -x, +y, -y, +z, -z.
const MeshData& CubeMesh();
const MeshData& SphereMesh();
// Null for a name that is not a built-in mesh.
const MeshData* FindMesh(std::string_view name);

}  // namespace ql
