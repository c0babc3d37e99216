#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

namespace {

// Equal names, for the few letters a shape's name has: read as two overlapping words (or, below
// four letters, each letter), with no call and no loop; longer ones go to the library's compare.
bool SameName(const std::string& a, const std::string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  auto word = [](const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  auto half = [](const char* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  };
  if (n >= 8 && n <= 16) return word(x) == word(y) && word(x + n - 8) == word(y + n - 8);
  if (n >= 4 && n < 8) return half(x) == half(y) && half(x + n - 4) == half(y + n - 4);
  if (n < 4) return n == 0 || (x[0] == y[0] && x[n / 2] == y[n / 2] && x[n - 1] == y[n - 1]);
  return a == b;
}

}  // namespace

bool SpriteRenderer::BoundsKey::Matches(const SpriteRenderer& s) const {
  return size == s.size && flipX == s.flipX && pointsData == s.points.data() && pointsSize == s.points.size() &&
         SameName(shape, s.shape);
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
