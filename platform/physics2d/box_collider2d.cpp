/*
 * Builds a box's four-corner outline from its size, offset and a scale, and lists the values that
 * outline depends on.
 */
#include "platform/physics2d/box_collider2d.h"

#include <array>
#include <cmath>

#include "platform/core/physical_limits.h"
#include "platform/data/class_registry.h"
#include "platform/physics2d/convex_outline.h"

namespace ql {

void BoxCollider2D::GetOutlineInputs(OutlineInputs2D& out) const {
  out = {{size.x, size.y, offset.x, offset.y}, nullptr};
}

bool BoxCollider2D::MakeOutline(Vec2 scale, Outline2D& out, std::string& problem) const {
  out.pieces.clear();
  // Written as a negated test so that a NaN size is refused too.
  if (!(size.x > 0 && size.y > 0)) {
    problem = "size must be positive";
    return false;
  }
  // fabs keeps the corners counter-clockwise under a mirroring scale: size (2, 4) at scale (-1, 1)
  // gives half extents (1, 2), and only the offset changes sign.
  Vec2 h{std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
  Vec2 c{offset.x * scale.x, offset.y * scale.y};
  const std::array<Vec2, 4> corners{c + Vec2{-h.x, -h.y}, c + Vec2{h.x, -h.y}, c + Vec2{h.x, h.y}, c + Vec2{-h.x, h.y}};
  AppendConvexPieces(corners, out);
  return true;
}

void BoxCollider2D::Describe(ClassBuilder<BoxCollider2D>& c) {
  DescribeCommon(c);
  c.Field("size", &BoxCollider2D::size).Range(0, PhysicalLimits::kSize);
}

}  // namespace ql
