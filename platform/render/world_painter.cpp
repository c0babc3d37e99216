/*
 * Projects the visible renderers and hands their coloured triangles to a GeometryBatch in painting
 * order. Paint() culls by bounds and splits the rest into meshes and flat things. PaintMeshes()
 * lights and projects vertices, drops unwanted triangles and sorts what remains by order and
 * depth; PaintSprite() and PaintParticles() then add to the batch on top, following the sorted
 * flat list. The member lists are scratch space refilled during a call, so one painter cannot run
 * two Paint() calls at once.
 */
#include "platform/render/world_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace ql {

namespace {
constexpr float kAmbient = 0.38f;

// Meant for the flat list: Paint() keeps meshes out of it, and whatever is not a sprite is cast to
// ParticleSystem.
int SortingOrderOf(const RenderComponent* r) {
  if (r->kind() == RenderComponent::Kind::Sprite) return static_cast<const SpriteRenderer*>(r)->sortingOrder;
  return static_cast<const ParticleSystem*>(r)->sortingOrder;
}

Color8 Shade(Color8 c, float level) {
  // Adding 0.5 rounds to nearest, and the cap at 255 keeps the cast within a byte: 201 at level
  // 0.38 is 76.38, stored as 76.
  auto f = [level](uint8_t v) { return static_cast<uint8_t>(std::min(255.0f, static_cast<float>(v) * level + 0.5f)); };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

// A flattened axis yields 0 instead of infinity, which would spoil the normal.
float SafeInverse(float v) { return std::fabs(v) > 1e-8f ? 1.0f / v : 0.0f; }
}  // namespace

float LightLevel(Vec3 n) {
  static const Vec3 light = kLightDirection.Normalized();
  // Expects a unit normal. At 60 degrees from the light the dot product is 0.5, giving 0.38 + 0.62
  // * 0.5 = 0.69; at 90 degrees or more only the ambient part is left.
  return kAmbient + (1 - kAmbient) * std::max(0.0f, Dot(n, light));
}

WorldPaintStats WorldPainter::Paint(const CameraView& view, const std::vector<RenderComponent*>& renderers,
                                    GeometryBatch& out) {
  WorldPaintStats stats;
  meshes_.clear();
  flat_.clear();
  for (RenderComponent* r : renderers) {
    if (!r->live() || !view.Sees(r->bounds())) continue;
    if (r->kind() == RenderComponent::Kind::Mesh)
      meshes_.push_back(static_cast<MeshRenderer*>(r));
    else
      flat_.push_back(r);
  }
  stats.meshes = static_cast<int>(meshes_.size());
  PaintMeshes(view, out);
  // Sequences are unique, so a plain sort is stable enough (and stable_sort would allocate).
  std::sort(flat_.begin(), flat_.end(), [](const RenderComponent* a, const RenderComponent* b) {
    int oa = SortingOrderOf(a), ob = SortingOrderOf(b);
    return oa != ob ? oa < ob : a->drawSequence() < b->drawSequence();
  });
  for (RenderComponent* r : flat_) {
    if (r->kind() == RenderComponent::Kind::Sprite) {
      PaintSprite(view, *static_cast<SpriteRenderer*>(r), out);
      ++stats.sprites;
    } else {
      PaintParticles(view, *static_cast<ParticleSystem*>(r), out);
      ++stats.particleSystems;
    }
  }
  return stats;
}

void WorldPainter::PaintMeshes(const CameraView& view, GeometryBatch& out) {
  triangles_.clear();
  // Every mesh goes into one draw so triangles sort across meshes; it blends if any mesh needs it.
  bool translucent = false;
  for (MeshRenderer* m : meshes_) translucent = translucent || (m->meshData() && m->vertexColors().translucent());
  out.BeginShape(translucent);
  for (MeshRenderer* m : meshes_) {
    const MeshData* data = m->meshData();
    if (!data) continue;
    const MeshRenderer::VertexColors colors = m->vertexColors();
    const Object& o = m->object();
    Vec3 pos = o.position(), scale = o.lossyScale();
    Quat rot = o.rotation();
    // Normals take the inverse scale so they stay perpendicular to a stretched surface: scale (2,
    // 1, 1) turns the direction (1, 1, 0) into (0.5, 1, 0) before normalizing.
    Vec3 inverseScale{SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)};
    // An odd number of negative axes reverses the triangles' winding: (-1, 1, 1) does, (-1, -1, 1)
    // does not.
    bool mirrored = scale.x * scale.y * scale.z < 0;
    size_t n = data->positions.size();
    viewPositions_.resize(n);
    batchIndex_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      Vec3 world = pos + rot.Rotate(Scale(scale, data->positions[i]));
      Vec3 v = view.ToView(world);
      viewPositions_[i] = v;
      Vec3 p = view.ProjectView(v);
      Vec3 normal = rot.Rotate(Scale(data->normals[i], inverseScale)).Normalized();
      // Every vertex is added, even one behind the camera, so that batchIndex_ lines up with the
      // mesh's own indices. Triangles that use such a vertex are dropped below.
      batchIndex_[i] = out.AddVertex(p.x, p.y, Shade(colors[i], LightLevel(normal)));
    }
    for (size_t t = 0; t + 2 < data->indices.size(); t += 3) {
      int ia = data->indices[t], ib = data->indices[t + 1], ic = data->indices[t + 2];
      Vec3 a = viewPositions_[static_cast<size_t>(ia)], b = viewPositions_[static_cast<size_t>(ib)],
           c = viewPositions_[static_cast<size_t>(ic)];
      // In perspective one vertex before the near plane drops the whole triangle, as nothing here
      // clips it. The far test needs all three beyond, so a triangle crossing that plane is kept.
      if (!view.orthographic && (a.z < view.nearClip || b.z < view.nearClip || c.z < view.nearClip)) continue;
      if (!view.orthographic && (a.z > view.farClip && b.z > view.farClip && c.z > view.farClip)) continue;
      Vec3 normal = Cross(b - a, c - a);
      // Undoes the winding reversal, or a mirrored mesh would show its inside.
      if (mirrored) normal = -normal;
      // Orthographic sight lines all run along z, so the normal's z is enough. In perspective the
      // sight line goes from the camera, at the view origin, to the vertex a.
      float facing = view.orthographic ? normal.z : Dot(normal, a);
      if (facing >= 0) continue;  // its back is to the camera
      // The sum of the three depths sorts just as their average would, without the division.
      triangles_.push_back({m->sortingOrder, (a.z + b.z + c.z), batchIndex_[static_cast<size_t>(ia)],
                            batchIndex_[static_cast<size_t>(ib)], batchIndex_[static_cast<size_t>(ic)]});
    }
  }
  std::sort(triangles_.begin(), triangles_.end(), [](const Triangle& x, const Triangle& y) {
    // sortingOrder outranks distance; within one order the larger depth is painted first.
    return x.order != y.order ? x.order < y.order : x.depth > y.depth;
  });
  for (const Triangle& t : triangles_) out.AddTriangle(t.a, t.b, t.c);
}

void WorldPainter::PaintSprite(const CameraView& view, SpriteRenderer& s, GeometryBatch& out) {
  Color8 color = ToColor8(s.tint());
  if (color.a == 0) return;
  const Object& o = s.object();
  Vec3 pos = o.position(), scale = o.lossyScale();
  Quat rot = o.rotation();
  // Local points have no z, so two scaled and rotated axes replace a full transform per point.
  Vec3 axisX = rot.Rotate({scale.x, 0, 0}), axisY = rot.Rotate({0, scale.y, 0});
  float pixelsPerUnit = view.PixelsPerUnitAt(view.ToView(pos).z);
  shape_.Clear();
  // The larger scale is used so that curves stay smooth along the more stretched axis.
  s.AppendLocalShape(shape_, pixelsPerUnit * std::max(std::fabs(scale.x), std::fabs(scale.y)));
  out.BeginShape(color.a < 255);
  // The shape's indices start at 0, so they are shifted by the vertices already in the batch.
  int base = out.vertexCount();
  for (Vec2 lp : shape_.points) {
    Vec3 p = view.Project(pos + axisX * lp.x + axisY * lp.y);
    out.AddVertex(p.x, p.y, color);
  }
  if (shape_.convex) {
    out.AddConvexPolygon(base, static_cast<int>(shape_.points.size()));
    return;
  }
  for (size_t i = 0; i + 2 < shape_.indices.size(); i += 3)
    out.AddTriangle(base + shape_.indices[i], base + shape_.indices[i + 1], base + shape_.indices[i + 2]);
}

void WorldPainter::PaintParticles(const CameraView& view, const ParticleSystem& ps, GeometryBatch& out) {
  for (const ParticleSystem::Particle& p : ps.particles()) {
    Color8 c = ToColor8(ps.ColorAt(p));
    if (c.a == 0) continue;
    out.BeginShape(c.a < 255);
    Vec3 v = view.ToView(p.position);
    if (!view.orthographic && v.z < view.nearClip) continue;
    Vec3 at = view.ProjectView(v);
    // Half the side in pixels: size 0.2 at 100 pixels per unit gives 10. The offsets are applied
    // after projection, so the square faces the camera whatever its angle.
    float h = ps.size * 0.5f * view.PixelsPerUnitAt(v.z);
    int i = out.AddVertex(at.x - h, at.y - h, c);
    out.AddVertex(at.x + h, at.y - h, c);
    out.AddVertex(at.x + h, at.y + h, c);
    out.AddVertex(at.x - h, at.y + h, c);
    // Not (0,1,2)(0,2,3): SDL's software renderer takes that pattern for a rectangle and fills it
    // several times slower than two triangles.
    out.AddTriangle(i, i + 1, i + 3);
    // The two triangles share the diagonal from the second corner to the fourth.
    out.AddTriangle(i + 1, i + 2, i + 3);
  }
}

}  // namespace ql
