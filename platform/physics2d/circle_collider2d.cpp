/*
 * Makes a circle collider's outline from its radius and offset: at most one circle piece, scaled.
 */
#include "platform/physics2d/circle_collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/physical_limits.h"
#include "platform/data/class_registry.h"

namespace ql {

void CircleCollider2D::GetOutlineInputs(OutlineInputs2D& out) const {
  out = {{radius, offset.x, offset.y, 0}, nullptr};
}

bool CircleCollider2D::MakeOutline(Vec2 scale, Outline2D& out, std::string& problem) const {
  out.pieces.clear();
  // Written as a negation so that a NaN radius is refused too.
  if (!(radius > 0)) {
    problem = "radius must be positive";
    return false;
  }
  OutlinePiece2D piece;
  piece.circle = true;
  piece.center = {offset.x * scale.x, offset.y * scale.y};
  // Radius 0.5 at scale (-2, 1) gives 0.5 * 2 = 1.
  piece.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
  // A circle scaled below this gives no piece, yet still succeeds.
  if (piece.radius >= 0.0025f) out.pieces.push_back(piece);
  return true;
}

void CircleCollider2D::Describe(ClassBuilder<CircleCollider2D>& c) {
  DescribeCommon(c);
  c.Field("radius", &CircleCollider2D::radius).Range(0, PhysicalLimits::kSize);
}

}  // namespace ql
