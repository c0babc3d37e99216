// A lit 3D mesh ("cube" or "sphere") at the object's full world transform. Each renderer owns its
// vertex colours, so repainting one cube never changes another. Light comes from one fixed
// direction; triangles are sorted back to front across all meshes every picture (a mesh of a
// higher sortingOrder draws over every mesh of a lower one).
#pragma once

#include <string>
#include <vector>

#include "platform/data/class_registry.h"
#include "platform/render/color8.h"
#include "platform/render/mesh_data.h"
#include "platform/render/render_component.h"

namespace ql {

class Object;

class MeshRenderer : public BehaviourOf<MeshRenderer, RenderComponent> {
 public:
  MeshRenderer() : BehaviourOf(Kind::Mesh) {}

  std::string mesh = "cube";
  Color color = Color::White();  // every vertex's colour until code repaints them
  int32_t sortingOrder = 0;      // drawn over meshes of a lower order; within an order, by depth

  // One colour per vertex of the mesh (for the cube: four per face, faces +x, -x, +y, -y, +z, -z),
  // filled from `color` the first time and whenever `mesh` names a different mesh.
  std::vector<Color8>& colors();
  void Paint(Color c);  // every vertex
  void PaintFace(int face, Color c);  // cube faces 0..5 as above
  const MeshData* meshData() const { return FindMesh(mesh); }

  // Both meshes fit the unit cube: the bounds change only when the object moves.
  Bounds bounds() const override;

  static void Describe(ClassBuilder<MeshRenderer>& c) {
    c.Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("sortingOrder", &MeshRenderer::sortingOrder);
  }

 private:
  // A copy (a clone of a template) starts with no bounds of its own.
  struct BoundsCache {
    BoundsCache() = default;
    BoundsCache(const BoundsCache&) {}
    BoundsCache& operator=(const BoundsCache&) {
      valid = false;
      return *this;
    }
    bool valid = false;
    uint64_t version = 0;
    Bounds bounds;
  };
  std::vector<Color8> colors_;
  const MeshData* paintedFor_ = nullptr;
  mutable BoundsCache cache_;
};

// The direction light comes from (towards the light), in world space: above, a little left and
// in front of a camera that looks along +z.
inline constexpr Vec3 kLightDirection{-0.35f, 0.8f, -0.48f};

// Puts a unit cube on the object, for bodies made in code; returns it for painting.
MeshRenderer& AddCubeMesh(Object& object, Color color = Color::White());
MeshRenderer& AddSphereMesh(Object& object, Color color = Color::White());

}  // namespace ql
