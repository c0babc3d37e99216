// A flat shape drawn from data at the object's world position, rotation and scale, tinted by
// color x materialColor. Sprites draw after meshes, by sortingOrder, then in creation order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/class_registry.h"
#include "platform/render/render_component.h"
#include "platform/render/shape_geometry.h"

namespace ql {

class SpriteRenderer : public BehaviourOf<SpriteRenderer, RenderComponent> {
 public:
  SpriteRenderer() : BehaviourOf(Kind::Sprite) {}
  static constexpr bool kReusedByAssignment = true;

  // "circle" (an ellipse filling size), "box", "roundedbox", "polygon", "capsule", "ring".
  std::string shape = "box";
  Vec2 size{1, 1};  // local units, before the object's scale; polygons use their points instead
  Color color = Color::White();
  Color materialColor = Color::White();
  bool flipX = false;
  int32_t sortingOrder = 0;
  float cornerRadius = 0.1f;  // roundedbox
  std::vector<Vec2> points;   // polygon, local
  float innerRadius = 0.25f;  // ring, local units along x
  float startAngle = 0;       // ring, degrees counter-clockwise from +x
  float endAngle = 360;

  Color tint() const { return color * materialColor; }
  // Kept until the object moves or the shape's fields change. Code that edits `points` in place
  // (same size, same storage) calls ShapeChanged().
  Bounds bounds() const override;
  void ShapeChanged() { cache_.valid = false; }
  // The shape in local units (flipX applied, scale not), with curves fine enough for a local
  // unit drawn this many pixels long.
  void AppendLocalShape(ShapeBuffer& out, float pixelsPerLocalUnit) const;

  static void Describe(ClassBuilder<SpriteRenderer>& c) {
    c.Field("shape", &SpriteRenderer::shape)
        .Field("size", &SpriteRenderer::size)
        .Field("color", &SpriteRenderer::color)
        .Field("materialColor", &SpriteRenderer::materialColor)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("cornerRadius", &SpriteRenderer::cornerRadius)
        .Field("points", &SpriteRenderer::points)
        .Field("innerRadius", &SpriteRenderer::innerRadius)
        .Field("startAngle", &SpriteRenderer::startAngle)
        .Field("endAngle", &SpriteRenderer::endAngle);
  }

 private:
  // What the world bounds were computed from beside the transform, and the local box it gives,
  // which a move leaves as it is.
  struct BoundsKey {
    bool Matches(const SpriteRenderer& s) const;
    Vec2 lo, hi;
    Vec2 size;
    bool flipX = false;
    const Vec2* pointsData = nullptr;
    size_t pointsSize = 0;
    std::string shape;
  };

  // The local rectangle the shape fits in.
  void LocalBox(Vec2& min, Vec2& max) const;
  mutable BoundsCache<BoundsKey> cache_;
};

}  // namespace ql
