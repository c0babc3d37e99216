/*
 * Turns collider points into convex polygons that Box2D fixtures can hold. ConvexHull checks the
 * raw points and orders them counter-clockwise, AppendConvexPieces cuts such a hull into fans, and
 * ClampOutline holds finished pieces within a limit. The last two drop polygons that fail
 * FitsOneFixture.
 */
#include "platform/physics2d/convex_outline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/physical_limits.h"

namespace ql {
namespace {

// Box2D welds points closer than half its linear slop (0.005 m) and then fails on what is left.
constexpr float kMinEdge = 0.005f;

// Twice the signed area of the triangle o, a, b: positive when the path turns left at a.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float TwiceArea(const Vec2* p, int n) {
  float a = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 q = p[(i + 1) % n];
    a += p[i].x * q.y - q.x * p[i].y;
  }
  return a;
}

bool FitsOneFixture(const OutlinePiece2D& piece) {
  if (piece.count < 3) return false;
  for (int i = 0; i < piece.count; ++i) {
    const Vec2 d = piece.points[(i + 1) % piece.count] - piece.points[i];
    if (d.x * d.x + d.y * d.y < kMinEdge * kMinEdge) return false;
  }
  return std::fabs(TwiceArea(piece.points.data(), piece.count)) > 2 * kMinEdge * kMinEdge;
}

}  // namespace

bool ConvexHull(const std::vector<Vec2>& points, std::vector<Vec2>& hull, std::string& problem) {
  hull.clear();
  if (points.size() < 3) {
    problem = "needs at least 3 points, has " + std::to_string(points.size());
    return false;
  }
  thread_local std::vector<Vec2> sorted;  // kept: remaking an outline allocates nothing
  sorted.assign(points.begin(), points.end());
  std::sort(sorted.begin(), sorted.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  float extent = 1;
  for (Vec2 p : sorted) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  // The tolerance is 1e-5 while all coordinates are within ±1 and grows to 1e-3 when the largest
  // is 10.
  const float areaTol = 1e-5f * extent * extent;  // cross products are lengths squared

  // Monotone chain; turns within tolerance count as straight and drop the middle point.
  std::vector<Vec2>& h = hull;
  h.resize(2 * sorted.size());
  size_t k = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], sorted[i]) <= areaTol) --k;
    h[k++] = sorted[i];
  }
  // The upper chain runs back from right to left; `lower` keeps it from popping points of the
  // finished lower chain.
  for (size_t i = sorted.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(h[k - 2], h[k - 1], sorted[i]) <= areaTol) --k;
    h[k++] = sorted[i];
  }
  // The upper chain ends on the starting point again, so the last entry is a duplicate.
  h.resize(k > 0 ? k - 1 : 0);
  if (h.size() < 3 || TwiceArea(h.data(), static_cast<int>(h.size())) <= areaTol) {
    problem = "points have no area";
    hull.clear();
    return false;
  }

  // A point well inside the hull means the outline given was concave.
  for (Vec2 p : points) {
    // Cross divided by the edge length is how far p lies inside that edge. With a square's corners
    // at ±1, an extra point at (0, 0) is 1 from its nearest edge and is refused; a point on the
    // border gives about 0 and passes.
    float nearest = INFINITY;
    for (size_t i = 0; i < h.size(); ++i) {
      Vec2 a = h[i], b = h[(i + 1) % h.size()];
      float len = (b - a).Length();
      nearest = std::min(nearest, Cross(a, b, p) / len);
    }
    if (nearest > 1e-4f * extent) {
      problem = "points are not convex";
      hull.clear();
      return false;
    }
  }
  return true;
}

bool ClampOutline(Outline2D& outline, float limit) {
  bool changed = false;
  std::erase_if(outline.pieces, [&](OutlinePiece2D& piece) {
    bool moved = false;
    if (piece.circle) {
      piece.center = ClampPhysical(piece.center, limit, &moved);
      piece.radius = ClampPhysical(piece.radius, limit, &moved);
      changed |= moved;
      return !(piece.radius >= 0.0025f);
    }
    for (int i = 0; i < piece.count; ++i) piece.points[i] = ClampPhysical(piece.points[i], limit, &moved);
    changed |= moved;
    // Polygons that were not moved stay as they are, without a new size test.
    return moved && !FitsOneFixture(piece);
  });
  return changed;
}

void AppendConvexPieces(std::span<const Vec2> hull, Outline2D& out) {
  const int n = static_cast<int>(hull.size());
  if (n < 3) return;
  auto emit = [&](int from, int to) {  // hull[0] plus hull[from..to]
    OutlinePiece2D piece;
    piece.points[piece.count++] = hull[0];
    for (int i = from; i <= to; ++i) piece.points[piece.count++] = hull[i];
    if (FitsOneFixture(piece)) out.pieces.push_back(piece);
  };
  // Neighbouring fans share the edge from hull[0] to hull[to]. Twelve points give hull[0] with
  // 1..7 (eight points), then hull[0] with 7..11 (six points).
  for (int from = 1; from < n - 1;) {
    int to = std::min(from + OutlinePiece2D::kMaxPoints - 2, n - 1);
    emit(from, to);
    from = to;
  }
}

}  // namespace ql
