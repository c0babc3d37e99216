#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/corner_bounds.h"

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

bool SpriteRenderer::BoundsKey::Matches(const SpriteRenderer& s) const {
  return size == s.size && flipX == s.flipX && pointsData == s.points.data() && pointsSize == s.points.size() &&
         shape == s.shape;
}

Bounds SpriteRenderer::bounds() const {
  const uint64_t version = object().transformVersion();
  BoundsKey& key = cache_.key;
  const bool sameShape = cache_.valid && key.Matches(*this);
  if (sameShape && cache_.Holds(version)) return cache_.bounds;
  if (!sameShape) {
    LocalBox(key.lo, key.hi);
    key.size = size;
    key.flipX = flipX;
    key.pointsData = points.data();
    key.pointsSize = points.size();
    key.shape = shape;
  }
  return cache_.Keep(version, CornerBounds(object(), {key.lo.x, key.lo.y, 0}, {key.hi.x, key.hi.y, 0}, true));
}

void SpriteRenderer::AppendLocalShape(ShapeBuffer& out, float pixelsPerLocalUnit) const {
  size_t first = out.points.size();
  float outer = std::max(std::fabs(size.x), std::fabs(size.y)) * 0.5f * pixelsPerLocalUnit;
  if (shape == "circle") {
    AddEllipse(out, size, SegmentsForRadius(outer));
  } else if (shape == "roundedbox") {
    float r = std::min({cornerRadius, std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f});
    AddRoundedBox(out, size, cornerRadius, SegmentsForRadius(r * pixelsPerLocalUnit));
  } else if (shape == "capsule") {
    float r = std::min(std::fabs(size.x), std::fabs(size.y)) * 0.5f;
    AddRoundedBox(out, size, r, SegmentsForRadius(r * pixelsPerLocalUnit));
  } else if (shape == "polygon") {
    AddPolygon(out, points);
  } else if (shape == "ring") {
    AddRing(out, size, innerRadius, startAngle, endAngle, SegmentsForRadius(outer));
  } else {
    AddBox(out, size);
  }
  if (flipX)
    for (size_t i = first; i < out.points.size(); ++i) out.points[i].x = -out.points[i].x;
}

}  // namespace ql
