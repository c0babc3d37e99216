/*
 * Turns the collider's points into convex pieces, one path at a time: hull, offset and scale, then
 * fans of pieces. One bad path fails the whole collider.
 */
#include "platform/physics2d/polygon_collider2d.h"

#include <algorithm>

#include "platform/core/physical_limits.h"
#include "platform/data/class_registry.h"
#include "platform/physics2d/convex_outline.h"

namespace ql {

void PolygonCollider2D::GetOutlineInputs(OutlineInputs2D& out) const {
  // Has to cover each field MakeOutline reads, or an edit to a field left out would not remake the
  // outline.
  out = {{offset.x, offset.y, static_cast<float>(pathSize), 0}, &points};
}

bool PolygonCollider2D::MakeOutline(Vec2 scale, Outline2D& out, std::string& problem) const {
  out.pieces.clear();
  // Kept: remaking an outline allocates nothing.
  thread_local std::vector<Vec2> path;
  thread_local std::vector<Vec2> hull;
  const size_t size = pathSize > 0 ? static_cast<size_t>(pathSize) : points.size();
  // With pathSize 4, 12 points make three paths, while 10 leave a remainder of 2 and fail.
  if (pathSize < 0 || (pathSize > 0 && points.size() % size != 0)) {
    problem = std::to_string(points.size()) + " points do not make paths of " + std::to_string(pathSize);
    return false;
  }
  // The `first == 0` test gives an empty list one pass too, so ConvexHull judges it.
  for (size_t first = 0; first < points.size() || first == 0; first += size) {
    path.assign(points.begin() + static_cast<std::ptrdiff_t>(first),
                points.begin() + static_cast<std::ptrdiff_t>(std::min(first + size, points.size())));
    if (!ConvexHull(path, hull, problem)) {
      if (pathSize > 0) problem = "path " + std::to_string(first / size + 1) + ": " + problem;
      // Drops the pieces of earlier, good paths.
      out.pieces.clear();
      return false;
    }
    for (Vec2& p : hull) p = {(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y};
    // A mirrored scale turns the winding; pieces are fanned from a counter-clockwise hull.
    if ((scale.x < 0) != (scale.y < 0)) std::reverse(hull.begin(), hull.end());
    AppendConvexPieces(hull, out);
    // Without points and pathSize, `first` would stay 0 forever.
    if (size == 0) break;
  }
  return true;
}

void PolygonCollider2D::Describe(ClassBuilder<PolygonCollider2D>& c) {
  DescribeCommon(c);
  c.Field("points", &PolygonCollider2D::points).Range(-PhysicalLimits::kSize, PhysicalLimits::kSize);
  c.Field("pathSize", &PolygonCollider2D::pathSize);
}

}  // namespace ql
