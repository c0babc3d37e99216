#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/core/object.h"

namespace ql {

void SpriteRenderer::LocalBox(Vec2& min, Vec2& max) const {
  if (shape == "polygon") {
    if (points.empty()) {
      min = max = {};
      return;
    }
    min = max = points[0];
    for (Vec2 p : points) {
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    if (flipX) {
      float x0 = -max.x;
      max.x = -min.x;
      min.x = x0;
    }
    return;
  }
  min = size * -0.5f;
  max = size * 0.5f;
}

Bounds SpriteRenderer::bounds() const {
  Vec2 lo, hi;
  LocalBox(lo, hi);
  const Object& o = object();
  Bounds b = Bounds::At(o.TransformPoint({lo.x, lo.y, 0}));
  b.Encapsulate(o.TransformPoint({hi.x, lo.y, 0}));
  b.Encapsulate(o.TransformPoint({hi.x, hi.y, 0}));
  b.Encapsulate(o.TransformPoint({lo.x, hi.y, 0}));
  return b;
}

void SpriteRenderer::AppendLocalShape(ShapeBuffer& out, float pixelRadius) const {
  size_t first = out.points.size();
  int segments = SegmentsForRadius(pixelRadius);
  if (shape == "circle") {
    AddEllipse(out, size, segments);
  } else if (shape == "roundedbox") {
    AddRoundedBox(out, size, cornerRadius, segments);
  } else if (shape == "capsule") {
    AddRoundedBox(out, size, std::min(size.x, size.y) * 0.5f, segments);
  } else if (shape == "polygon") {
    AddPolygon(out, points);
  } else if (shape == "ring") {
    AddRing(out, size, innerRadius, startAngle, endAngle, segments);
  } else {
    AddBox(out, size);
  }
  if (flipX)
    for (size_t i = first; i < out.points.size(); ++i) out.points[i].x = -out.points[i].x;
}

}  // namespace ql
