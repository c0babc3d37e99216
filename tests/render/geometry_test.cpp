/*
 * Tests the geometry behind shapes and meshes by measuring the triangles rather than comparing
 * vertex lists. Flat shapes are added to one buffer, and their summed triangle area is held
 * against the area known from geometry. The built-in solids are checked triangle by triangle for
 * winding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/mesh_data.h"
#include "platform/render/shape_geometry.h"

namespace ql {
namespace {

// Takes each triangle's area as positive, so winding is ignored but an overlap counts twice and
// shows up as too much area.
float TriangulatedArea(const ShapeBuffer& b) {
  float area = 0;
  for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
    Vec2 p = b.points[static_cast<size_t>(b.indices[i])], q = b.points[static_cast<size_t>(b.indices[i + 1])],
         r = b.points[static_cast<size_t>(b.indices[i + 2])];
    area += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
  }
  return area;
}

TEST(ShapeGeometry, TrianglesCoverTheShapesArea) {
  const std::vector<Vec2> lShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  std::vector<Vec2> lClockwise(lShape.rbegin(), lShape.rend());
  const std::vector<Vec2> star{{0, 3},     {1, 1},   {3, 1},         {1.5f, -0.5f}, {2, -3},
                               {0, -1.5f}, {-2, -3}, {-1.5f, -0.5f}, {-3, 1},       {-1, 1}};
  struct Case {
    const char* what;
    std::function<void(ShapeBuffer&)> add;
    float area, tolerance;
  } cases[] = {
      {"box",
       [](ShapeBuffer& b) {
         AddBox(b, {2, 3});
       },
       6, 1e-5f},
      {"circle",
       [](ShapeBuffer& b) {
         AddEllipse(b, {2, 2}, 96);
       },
       kPi, 0.01f},
      {"rounded box",
       [](ShapeBuffer& b) {
         // Square corners of radius 0.5 take up 1 unit of area in all and the rounded ones pi/4,
         // which leaves 4 - (1 - pi/4).
         AddRoundedBox(b, {2, 2}, 0.5f, 64);
       },
       4 - (1 - kPi / 4), 0.01f},
      {"capsule",
       [](ShapeBuffer& b) {
         AddRoundedBox(b, {3, 1}, 0.5f, 64);
       },
       2 + kPi / 4, 0.01f},
      {"half ring",
       [](ShapeBuffer& b) {
         // The outer radius is 1 and the inner 0.5, so the full ring covers pi - pi/4 and 180
         // degrees of it half that.
         AddRing(b, {2, 2}, 0.5f, 0, 180, 96);
       },
       (kPi - kPi / 4) / 2, 0.01f},
      {"L, counter-clockwise", [&](ShapeBuffer& b) { AddPolygon(b, lShape); }, 3, 1e-5f},
      {"L, clockwise", [&](ShapeBuffer& b) { AddPolygon(b, lClockwise); }, 3, 1e-5f},
      {"star", [&](ShapeBuffer& b) { AddPolygon(b, star); }, 0, 0},
      {"two points",
       [](ShapeBuffer& b) {
         AddPolygon(b, {{0, 0}, {1, 1}});
       },
       0, 0},
  };
  // The star's area by the shoelace formula.
  float starArea = 0;
  for (size_t i = 0; i < star.size(); ++i) {
    Vec2 a = star[i], b = star[(i + 1) % star.size()];
    starArea += (a.x * b.y - b.x * a.y) * 0.5f;
  }
  // Index 7 is the star's row and must follow it if rows are added or moved above. The sum is
  // negative for points listed clockwise, as these are, hence the absolute value.
  cases[7].area = std::fabs(starArea);
  cases[7].tolerance = 1e-4f;
  ShapeBuffer buffer;
  for (const Case& c : cases) {
    buffer.Clear();
    buffer.points.push_back({99, 99});  // indices must count from the buffer's start
    c.add(buffer);
    EXPECT_NEAR(TriangulatedArea(buffer), c.area, c.tolerance) << c.what;
  }
}

TEST(MeshData, EveryTriangleWindsOutward) {
  for (const char* name : {"cube", "sphere"}) {
    const MeshData* m = FindMesh(name);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->positions.size(), m->normals.size());
    for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
      Vec3 a = m->positions[static_cast<size_t>(m->indices[i])],
           b = m->positions[static_cast<size_t>(m->indices[i + 1])],
           c = m->positions[static_cast<size_t>(m->indices[i + 2])];
      Vec3 n = Cross(b - a, c - a);
      // Both solids surround the origin, so a triangle's centroid points outward and its normal
      // must agree. A triangle without area fails too, as its product is 0.
      ASSERT_GT(Dot(n, (a + b + c) / 3.0f), 0) << name << " triangle " << i / 3;
    }
  }
  EXPECT_EQ(FindMesh("teapot"), nullptr);
}

}  // namespace
}  // namespace ql
