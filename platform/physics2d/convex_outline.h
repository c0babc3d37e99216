// Convex polygons for the 2D colliders: hull, convexity check and splitting into pieces that
// fit one fixture.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/physics2d/collider2d.h"

namespace ql {

// Counter-clockwise hull of `points` without collinear points. Fails (with a reason) when a
// point lies inside the hull, i.e. the points are not convex, or when there is no area.
bool ConvexHull(const std::vector<Vec2>& points, std::vector<Vec2>& hull, std::string& problem);

// Appends the convex polygon `hull` (counter-clockwise) as fan pieces of at most eight points.
// Pieces too small for the physics engine are dropped.
void AppendConvexPieces(std::span<const Vec2> hull, Outline2D& out);

// Holds every circle and point within ±limit (radii within limit); pieces that this flattens
// are dropped. True when anything changed.
bool ClampOutline(Outline2D& outline, float limit);

}  // namespace ql
