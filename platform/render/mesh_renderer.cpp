/*
 * Keeps a mesh's colours as one shared colour until colors() asks for an array with one per
 * vertex. The methods that paint or read them call Follow() first, which drops old paint once
 * `mesh` names another mesh. Each() takes its size from paintedFor_, so it must run after
 * Follow().
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/render/corner_bounds.h"

namespace ql {

void MeshRenderer::Follow() {
  const MeshData* m = meshData();
  // A change to `color` alone stops here: it counts only when the mesh changes too.
  if (m == paintedFor_) return;
  paintedFor_ = m;
  all_ = ToColor8(color);
  perVertex_ = false;
}

std::span<Color8> MeshRenderer::Each() {
  const size_t n = paintedFor_ ? paintedFor_->positions.size() : 0;
  // The sphere's 13 x 21 = 273 vertices go to the heap array.
  if (n <= kInlineColors) return {inlineColors_.data(), n};
  heapColors_.resize(n);
  return heapColors_;
}

std::span<Color8> MeshRenderer::colors() {
  Follow();
  std::span<Color8> each = Each();
  // Filled only on the switch to per-vertex colours, so a second call keeps what was painted.
  if (!perVertex_) std::fill(each.begin(), each.end(), all_);
  perVertex_ = true;
  return each;
}

MeshRenderer::VertexColors MeshRenderer::vertexColors() {
  Follow();
  if (!perVertex_ || !paintedFor_) return {{}, all_};
  return {Each(), all_};
}

bool MeshRenderer::VertexColors::translucent() const {
  if (each.empty()) return all.a < 255;
  return std::any_of(each.begin(), each.end(), [](Color8 c) { return c.a < 255; });
}

void MeshRenderer::Paint(Color c) {
  Follow();
  all_ = ToColor8(c);
  perVertex_ = false;
}

void MeshRenderer::PaintFace(int face, Color c) {
  Follow();
  if (meshData() != &CubeMesh() || face < 0 || face > 5) return;
  const std::span<Color8> cs = colors();
  // Face 2 (+y) owns vertices 8 to 11.
  for (int i = 0; i < 4; ++i) cs[static_cast<size_t>(face * 4 + i)] = ToColor8(c);
}

Bounds MeshRenderer::bounds() const {
  const Object& o = object();
  if (cache_.Holds(o.transformVersion())) return cache_.bounds;
  return cache_.Keep(o.transformVersion(), CornerBounds(o, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, false));
}

MeshRenderer& AddCubeMesh(Object& object, Color color) {
  auto& m = object.Add<MeshRenderer>();
  m.mesh = "cube";
  m.color = color;
  return m;
}

MeshRenderer& AddSphereMesh(Object& object, Color color) {
  auto& m = object.Add<MeshRenderer>();
  m.mesh = "sphere";
  m.color = color;
  return m;
}

}  // namespace ql
