/*
 * Gives a flat shape its world bounds and its triangles. Most setters drop the kept bounds through
 * ShapeChanged only when the value differs; the next bounds() call then measures the shape again
 * with LocalBox. Painting takes a separate path: AppendLocalShape picks a generator by the shape's
 * name and appends points to a buffer that the caller owns.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/object.h"
#include "platform/core/same_bits.h"
#include "platform/render/corner_bounds.h"

namespace ql {

void SpriteRenderer::LocalBox(Vec2& min, Vec2& max) const {
  if (shape_ == "polygon") {
    if (points_.empty()) {
      min = max = {};
      return;
    }
    min = max = points_[0];
    for (Vec2 p : points_) {
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Mirroring swaps the ends as well as their signs: x from 1 to 3 becomes -3 to -1, so the old
    // max.x is saved before it is overwritten.
    if (flipX_) {
      float x0 = -max.x;
      max.x = -min.x;
      min.x = x0;
    }
    return;
  }
  // Centred on the origin, so flipX changes nothing here. A ring gets its full outer size even
  // when its angles cover only part of the circle.
  min = size_ * -0.5f;
  max = size_ * 0.5f;
}

void SpriteRenderer::SetShape(std::string_view shape) {
  if (shape_ == shape) return;
  shape_.assign(shape);
  ShapeChanged();
}

void SpriteRenderer::SetSize(Vec2 size) {
  if (SameBits(size, size_)) return;
  size_ = size;
  ShapeChanged();
}

void SpriteRenderer::SetFlipX(bool flip) {
  if (flipX_ == flip) return;
  flipX_ = flip;
  ShapeChanged();
}

void SpriteRenderer::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

// A kept box is for the shape fields as they are (every way of setting them forgets it) and the
// object's transform version; after a move only the corners are worked out again.
Bounds SpriteRenderer::bounds() const {
  const uint64_t version = object().transformVersion();
  LocalBounds& local = cache_.key;
  if (cache_.valid) {
    if (cache_.version == version) return cache_.bounds;
  } else {
    LocalBox(local.lo, local.hi);
  }
  return cache_.Keep(version, CornerBounds(object(), {local.lo.x, local.lo.y, 0}, {local.hi.x, local.hi.y, 0}, true));
}

void SpriteRenderer::AppendLocalShape(ShapeBuffer& out, float pixelsPerLocalUnit) const {
  // Taken before anything is appended, so that the flip at the end leaves shapes already in the
  // buffer alone.
  size_t first = out.points.size();
  float outer = std::max(std::fabs(size_.x), std::fabs(size_.y)) * 0.5f * pixelsPerLocalUnit;
  if (shape_ == "circle") {
    AddEllipse(out, size_, SegmentsForRadius(outer));
  } else if (shape_ == "roundedbox") {
    // Used only to choose the segment count, from the radius that really gets drawn: size 1 x 0.3
    // with cornerRadius 0.5 gives 0.15.
    float r = std::min({cornerRadius, std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f});
    AddRoundedBox(out, size_, cornerRadius, SegmentsForRadius(r * pixelsPerLocalUnit));
  } else if (shape_ == "capsule") {
    float r = std::min(std::fabs(size_.x), std::fabs(size_.y)) * 0.5f;
    AddRoundedBox(out, size_, r, SegmentsForRadius(r * pixelsPerLocalUnit));
  } else if (shape_ == "polygon") {
    AddPolygon(out, points_);
  } else if (shape_ == "ring") {
    AddRing(out, size_, innerRadius, startAngle, endAngle, SegmentsForRadius(outer));
  } else {
    // "box" and any unknown name end up here.
    AddBox(out, size_);
  }
  if (flipX_)
    for (size_t i = first; i < out.points.size(); ++i) out.points[i].x = -out.points[i].x;
}

}  // namespace ql
