// Filled 2D shapes as triangles, in local units centred on the origin. Each function appends to
// the buffer, so one buffer can collect many shapes; indices count from the buffer's start.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace ql {

struct ShapeBuffer {
  std::vector<Vec2> points;
  std::vector<int> indices;
  std::vector<int> scratch;  // the polygon clipper's working list, kept to avoid reallocating
  // The buffer holds exactly one convex outline, in order: a painter may triangulate it its own
  // way (GeometryBatch::AddConvexPolygon).
  bool convex = false;
  void Clear() {
    points.clear();
    indices.clear();
    convex = false;
  }
};

// Segments for a full circle of this radius in pixels to look round.
int SegmentsForRadius(float pixelRadius);

void AddBox(ShapeBuffer& out, Vec2 size);
void AddEllipse(ShapeBuffer& out, Vec2 size, int segments);
// Corners of `radius` (clamped to half the shorter side); a capsule is the fully rounded case.
// `segments` is for a whole circle of the corner's radius; each corner takes a quarter.
void AddRoundedBox(ShapeBuffer& out, Vec2 size, float radius, int segments);
// Any simple polygon, convex or not, in either winding; fewer than 3 points draws nothing.
void AddPolygon(ShapeBuffer& out, const std::vector<Vec2>& points);
// A band between the ellipse of `size` and an inner one `innerRadius` across (along x, keeping the
// outer ellipse's proportions), from startDeg to endDeg counter-clockwise from +x.
void AddRing(ShapeBuffer& out, Vec2 size, float innerRadius, float startDeg, float endDeg, int segments);

}  // namespace ql
