#include "platform/render/mesh_renderer.h"

#include "platform/core/object.h"

namespace ql {

std::vector<Color8>& MeshRenderer::colors() {
  const MeshData* m = meshData();
  if (m != paintedFor_) {
    paintedFor_ = m;
    colors_.assign(m ? m->positions.size() : 0, ToColor8(color));
  }
  return colors_;
}

void MeshRenderer::Paint(Color c) {
  auto& cs = colors();
  cs.assign(cs.size(), ToColor8(c));
}

void MeshRenderer::PaintFace(int face, Color c) {
  auto& cs = colors();
  if (meshData() != &CubeMesh() || face < 0 || face > 5) return;
  for (int i = 0; i < 4; ++i) cs[static_cast<size_t>(face * 4 + i)] = ToColor8(c);
}

Bounds MeshRenderer::bounds() const {
  const Object& o = object();
  if (cache_.valid && cache_.version == o.transformVersion()) return cache_.bounds;
  Bounds b = Bounds::At(o.TransformPoint({-0.5f, -0.5f, -0.5f}));
  for (int i = 1; i < 8; ++i)
    b.Encapsulate(o.TransformPoint({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f}));
  cache_.valid = true;
  cache_.version = o.transformVersion();
  cache_.bounds = b;
  return b;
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
