// Paints the world through one camera: meshes first, their triangles sorted back to front across
// all meshes, then sprites and particles by sortingOrder and creation order. Renderers outside the
// view are skipped. Working lists are kept between pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/camera_view.h"
#include "platform/render/geometry_batch.h"
#include "platform/render/shape_geometry.h"

namespace ql {

class RenderComponent;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;

struct WorldPaintStats {
  int sprites = 0, meshes = 0, particleSystems = 0;
};

class WorldPainter {
 public:
  WorldPaintStats Paint(const CameraView& view, const std::vector<RenderComponent*>& renderers, GeometryBatch& out);

 private:
  void PaintMeshes(const CameraView& view, GeometryBatch& out);
  void PaintSprite(const CameraView& view, SpriteRenderer& s, GeometryBatch& out);
  void PaintParticles(const CameraView& view, const ParticleSystem& p, GeometryBatch& out);

  struct Triangle {
    int32_t order;  // the mesh's sortingOrder
    float depth;
    int a, b, c;
  };
  std::vector<MeshRenderer*> meshes_;
  std::vector<RenderComponent*> flat_;
  std::vector<Vec3> viewPositions_;
  std::vector<int> batchIndex_;
  std::vector<Triangle> triangles_;
  ShapeBuffer shape_;
};

// 1 facing the light, down to the ambient level facing away.
float LightLevel(Vec3 worldNormal);

}  // namespace ql
