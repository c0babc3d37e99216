// A lit 3D mesh ("cube" or "sphere") at the object's full world transform. Each renderer owns its
// vertex colours, so repainting one cube never changes another. Light comes from one fixed
// direction; triangles are sorted back to front across all meshes every picture (a mesh of a
// higher sortingOrder draws over every mesh of a lower one).
#pragma once

#include <array>
#include <span>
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
  std::span<Color8> colors();
  void Paint(Color c);                // every vertex
  void PaintFace(int face, Color c);  // cube faces 0..5 as above

  // What the picture reads: the colours colors() would give, without making a per-vertex array
  // for a mesh that has one colour throughout (a mesh painted whole never holds one).
  struct VertexColors {
    std::span<const Color8> each;  // empty while every vertex has `all`
    Color8 all;
    Color8 operator[](size_t vertex) const { return each.empty() ? all : each[vertex]; }
    bool translucent() const;
  };
  VertexColors vertexColors();
  const MeshData* meshData() const { return FindMesh(mesh); }

  // Both meshes fit the unit cube: the bounds change only when the object moves.
  Bounds bounds() const override;

  static void Describe(ClassBuilder<MeshRenderer>& c) {
    c.Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("sortingOrder", &MeshRenderer::sortingOrder);
  }

 private:
  // Inline up to the cube's vertex count, so code that paints cubes never allocates.
  static constexpr size_t kInlineColors = 24;
  // Starts the colours over from `color` when the mesh is another than they were made for.
  void Follow();
  std::span<Color8> Each();

  const MeshData* paintedFor_ = nullptr;
  Color8 all_{};            // every vertex's colour until one is painted on its own
  bool perVertex_ = false;  // the colours live in the array below, not in all_
  std::array<Color8, kInlineColors> inlineColors_{};
  std::vector<Color8> heapColors_;  // meshes of more vertices
  mutable BoundsCache<> cache_;
};

// The direction light comes from (towards the light), in world space: above, a little left and
// in front of a camera that looks along +z.
inline constexpr Vec3 kLightDirection{-0.35f, 0.8f, -0.48f};

// Puts a unit cube on the object, for bodies made in code; returns it for painting.
MeshRenderer& AddCubeMesh(Object& object, Color color = Color::White());
MeshRenderer& AddSphereMesh(Object& object, Color color = Color::White());

}  // namespace ql
