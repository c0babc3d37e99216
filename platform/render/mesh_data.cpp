#include "platform/render/mesh_data.h"

#include <cmath>

namespace ql {

namespace {

MeshData MakeCube() {
  MeshData m;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    // Two axes across the face with u x v = n, so corners in u, v order wind outward.
    Vec3 u = std::fabs(n.x) > 0 ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 v = Cross(n, u);
    u = Cross(v, n);
    int base = static_cast<int>(m.positions.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (auto& c : corners) {
      m.positions.push_back(n * 0.5f + u * (c[0] * 0.5f) + v * (c[1] * 0.5f));
      m.normals.push_back(n);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return m;
}

MeshData MakeSphere() {
  constexpr int kRings = 12, kSegments = 20;
  MeshData m;
  for (int r = 0; r <= kRings; ++r) {
    float theta = kPi * static_cast<float>(r) / kRings;  // from the top pole down
    for (int s = 0; s <= kSegments; ++s) {
      float phi = 2 * kPi * static_cast<float>(s) / kSegments;
      Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      m.positions.push_back(n * 0.5f);
      m.normals.push_back(n);
    }
  }
  for (int r = 0; r < kRings; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      int a = r * (kSegments + 1) + s, b = a + kSegments + 1;
      // Winding outward: (a, a+1, b) runs against phi, which turns from +x toward +z.
      if (r != 0) m.indices.insert(m.indices.end(), {a, a + 1, b});
      if (r != kRings - 1) m.indices.insert(m.indices.end(), {a + 1, b + 1, b});
    }
  }
  return m;
}

}  // namespace

const MeshData& CubeMesh() {
  static const MeshData cube = MakeCube();
  return cube;
}

const MeshData& SphereMesh() {
  static const MeshData sphere = MakeSphere();
  return sphere;
}

const MeshData* FindMesh(std::string_view name) {
  if (name == "cube") return &CubeMesh();
  if (name == "sphere") return &SphereMesh();
  return nullptr;
}

}  // namespace ql
