// A flat shape drawn from data at the object's world position, rotation and scale, tinted by
// color x materialColor. Sprites draw after meshes, by sortingOrder, then in creation order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/class_registry.h"
#include "platform/render/render_component.h"
#include "platform/render/shape_geometry.h"

namespace ql {

class SpriteRenderer : public BehaviourOf<SpriteRenderer, RenderComponent> {
 public:
  SpriteRenderer() : BehaviourOf(Kind::Sprite) {}
  static constexpr bool kReusedByAssignment = true;

  // What the bounds are made from is set through these, so that the kept bounds know when to go;
  // a setter given what is stored changes nothing.
  // "circle" (an ellipse filling size), "box", "roundedbox", "polygon", "capsule", "ring".
  const std::string& shape() const { return shape_; }
  void SetShape(std::string_view shape);
  // Local units, before the object's scale; polygons use their points instead.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip);
  const std::vector<Vec2>& points() const { return points_; }  // polygon, local
  void SetPoints(std::vector<Vec2> points);

  Color color = Color::White();
  Color materialColor = Color::White();
  int32_t sortingOrder = 0;
  float cornerRadius = 0.1f;  // roundedbox
  float innerRadius = 0.25f;  // ring, local units along x
  float startAngle = 0;       // ring, degrees counter-clockwise from +x
  float endAngle = 360;

  Color tint() const { return color * materialColor; }
  // Kept until the object moves or a shape field is set (here or through the class's fields).
  Bounds bounds() const override;
  // The shape in local units (flipX applied, scale not), with curves fine enough for a local
  // unit drawn this many pixels long.
  void AppendLocalShape(ShapeBuffer& out, float pixelsPerLocalUnit) const;

  static void Describe(ClassBuilder<SpriteRenderer>& c) {
    c.Field("shape", &SpriteRenderer::shape_)
        .AfterSet<&SpriteRenderer::ShapeChanged>()
        .Field("size", &SpriteRenderer::size_)
        .AfterSet<&SpriteRenderer::ShapeChanged>()
        .Field("color", &SpriteRenderer::color)
        .Field("materialColor", &SpriteRenderer::materialColor)
        .Field("flipX", &SpriteRenderer::flipX_)
        .AfterSet<&SpriteRenderer::ShapeChanged>()
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field("cornerRadius", &SpriteRenderer::cornerRadius)
        .Field("points", &SpriteRenderer::points_)
        .AfterSet<&SpriteRenderer::ShapeChanged>()
        .Field("innerRadius", &SpriteRenderer::innerRadius)
        .Field("startAngle", &SpriteRenderer::startAngle)
        .Field("endAngle", &SpriteRenderer::endAngle);
  }

 private:
  void ShapeChanged() { cache_.valid = false; }

  std::string shape_ = "box";
  Vec2 size_{1, 1};
  bool flipX_ = false;
  std::vector<Vec2> points_;
  // The local box the shape fits in, which a move leaves as it is.
  struct LocalBounds {
    Vec2 lo, hi;
  };
  mutable BoundsCache<LocalBounds> cache_;

  // The local rectangle the shape fits in.
  void LocalBox(Vec2& min, Vec2& max) const;
};

}  // namespace ql
