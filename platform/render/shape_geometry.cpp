/*
 * Appends triangulated shapes to a ShapeBuffer. The Add functions take the current point count as
 * the base for their indices, so several shapes can share one buffer. Outlines are listed
 * counter-clockwise and filled as fans where they are convex; polygons are cut up by ear clipping
 * and rings become strips of quads. The convex flag ends up true only for a box, ellipse or
 * rounded box added to an empty buffer.
 */
#include "platform/render/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace ql {

int SegmentsForRadius(float pixelRadius) {
  // Enough that no chord strays more than a pixel inside the true curve: finer costs SDL's
  // software fill more triangles for no visible gain.
  if (pixelRadius <= 1) return 8;
  // Radius 50 gives acos(0.98), about 0.2 radians, and so 32 segments.
  float step = std::acos(std::max(-1.0f, 1 - 1.0f / pixelRadius));
  return std::clamp(static_cast<int>(std::ceil(2 * kPi / step)), 8, 128);
}

namespace {
int Base(const ShapeBuffer& out) { return static_cast<int>(out.points.size()); }

// A fan over a convex outline that starts at `first`.
void CloseFan(ShapeBuffer& out, int first) {
  // An outline of n points gives n - 2 triangles, and none below three points.
  int n = Base(out) - first;
  for (int i = 1; i + 1 < n; ++i) out.indices.insert(out.indices.end(), {first, first + i, first + i + 1});
}

// Twice the signed area of a, b, c: positive when they turn counter-clockwise, zero when they lie
// on one line.
float Cross2(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Needs a, b, c counter-clockwise; a point on an edge counts as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}
}  // namespace

void AddBox(ShapeBuffer& out, Vec2 size) {
  out.convex = out.points.empty();
  int b = Base(out);
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  out.points.insert(out.points.end(), {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
  out.indices.insert(out.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

void AddEllipse(ShapeBuffer& out, Vec2 size, int segments) {
  out.convex = out.points.empty();
  int first = Base(out);
  float rx = size.x * 0.5f, ry = size.y * 0.5f;
  // Rotating a unit vector step by step keeps sin and cos out of the loop.
  float step = 2 * kPi / static_cast<float>(segments);
  float cs = std::cos(step), sn = std::sin(step), x = 1, y = 0;
  for (int i = 0; i < segments; ++i) {
    // The radii are applied only here. Turning points that were already scaled would take them off
    // the ellipse.
    out.points.push_back({x * rx, y * ry});
    float nx = x * cs - y * sn;
    y = x * sn + y * cs;
    x = nx;
  }
  CloseFan(out, first);
}

void AddRoundedBox(ShapeBuffer& out, Vec2 size, float radius, int segments) {
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  if (r <= 0) return AddBox(out, size);
  // A quarter of the segments, rounded up: 32 gives 8 steps and so 9 points per corner, 36 in all.
  int perCorner = std::max(2, (segments + 3) / 4);
  out.convex = out.points.empty();
  int first = Base(out);
  // Arc centres run counter-clockwise from the top right, matching arcs that start at 0, 90, 180
  // and 270 degrees. The straight sides need no points of their own: they join the end of one arc
  // to the start of the next.
  const Vec2 corners[4] = {{hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}, {hx - r, -hy + r}};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= perCorner; ++i) {
      float a = (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(perCorner)) * kPi * 0.5f;
      out.points.push_back({corners[c].x + std::cos(a) * r, corners[c].y + std::sin(a) * r});
    }
  }
  CloseFan(out, first);
}

void AddPolygon(ShapeBuffer& out, const std::vector<Vec2>& pts) {
  out.convex = false;
  int n = static_cast<int>(pts.size());
  if (n < 3) return;
  int b = Base(out);
  out.points.insert(out.points.end(), pts.begin(), pts.end());
  float area = 0;
  // Twice the signed area. A negative sum means the points run clockwise, so the ring is filled in
  // reverse; the ear tests below depend on that order.
  for (int i = 0; i < n; ++i) area += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
  // Ear clipping over a counter-clockwise list of the remaining corners.
  std::vector<int>& ring = out.scratch;
  ring.clear();
  for (int i = 0; i < n; ++i) ring.push_back(area >= 0 ? i : n - 1 - i);
  int guard = n * n;
  // Each pass clips one ear or leaves the loop, so an outline that clips fully takes n - 3 passes.
  while (ring.size() > 3 && guard-- > 0) {
    int m = static_cast<int>(ring.size());
    bool clipped = false;
    for (int i = 0; i < m; ++i) {
      int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      Vec2 a = pts[ia], bb = pts[ib], c = pts[ic];
      if (Cross2(a, bb, c) <= 0) continue;  // a reflex corner is no ear
      bool empty = true;
      for (int j = 0; j < m && empty; ++j) {
        int k = ring[j];
        // A corner that merely touches the candidate's edge blocks the ear too.
        if (k != ia && k != ib && k != ic && InTriangle(pts[k], a, bb, c)) empty = false;
      }
      if (!empty) continue;
      out.indices.insert(out.indices.end(), {b + ia, b + ib, b + ic});
      ring.erase(ring.begin() + i);
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate outline: draw what was clipped so far
  }
  // The last three corners form the final triangle. After an early break more than three remain,
  // and nothing is added for them.
  if (ring.size() == 3) out.indices.insert(out.indices.end(), {b + ring[0], b + ring[1], b + ring[2]});
}

void AddRing(ShapeBuffer& out, Vec2 size, float innerRadius, float startDeg, float endDeg, int segments) {
  out.convex = false;
  // The sign is kept: a negative sweep runs clockwise, and its triangles wind that way too.
  float sweep = std::clamp(endDeg - startDeg, -360.0f, 360.0f);
  if (sweep == 0 || size.x <= 0 || size.y <= 0) return;
  float rx = size.x * 0.5f, ry = size.y * 0.5f;
  // The hole is a fraction of the half width, applied to both axes: size 4 by 2 with innerRadius 1
  // gives k = 0.5 and a hole 2 by 1.
  float k = std::clamp(innerRadius / rx, 0.0f, 1.0f);
  // Segments are meant for a full turn: 32 over a sweep of 90 degrees gives 8 steps.
  int steps = std::max(2, static_cast<int>(std::ceil(static_cast<float>(segments) * std::fabs(sweep) / 360.0f)));
  int b = Base(out);
  for (int i = 0; i <= steps; ++i) {
    float a = (startDeg + sweep * static_cast<float>(i) / static_cast<float>(steps)) * kDegToRad;
    float c = std::cos(a), s = std::sin(a);
    out.points.push_back({c * rx, s * ry});
    out.points.push_back({c * rx * k, s * ry * k});
  }
  // Points alternate outer, inner. There is one more pair than there are steps, so even a full
  // ring needs no wrap back to the first pair.
  for (int i = 0; i < steps; ++i) {
    int o0 = b + 2 * i, i0 = o0 + 1, o1 = o0 + 2, i1 = o0 + 3;
    out.indices.insert(out.indices.end(), {o0, o1, i1, o0, i1, i0});
  }
}

}  // namespace ql
