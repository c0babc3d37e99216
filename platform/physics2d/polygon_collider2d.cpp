#include "platform/physics2d/polygon_collider2d.h"

#include <algorithm>

#include "platform/core/physical_limits.h"
#include "platform/data/class_registry.h"
#include "platform/physics2d/convex_outline.h"

namespace ql {

void PolygonCollider2D::GetOutlineInputs(OutlineInputs2D& out) const { out = {{offset.x, offset.y, 0, 0}, &points}; }

bool PolygonCollider2D::MakeOutline(Vec2 scale, Outline2D& out, std::string& problem) const {
  out.pieces.clear();
  thread_local std::vector<Vec2> hull;  // kept: remaking an outline allocates nothing
  if (!ConvexHull(points, hull, problem)) return false;
  for (Vec2& p : hull) p = {(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y};
  // A mirrored scale turns the winding; pieces are fanned from a counter-clockwise hull.
  if ((scale.x < 0) != (scale.y < 0)) std::reverse(hull.begin(), hull.end());
  AppendConvexPieces(hull, out);
  return true;
}

void PolygonCollider2D::Describe(ClassBuilder<PolygonCollider2D>& c) {
  DescribeCommon(c);
  c.Field("points", &PolygonCollider2D::points).Range(-PhysicalLimits::kSize, PhysicalLimits::kSize);
}

}  // namespace ql
