// Collider outlines: polygons checked and split, shapes scaled by the object, changes picked up.
#include <cmath>

#include "physics2d_test_support.h"

namespace ql::test {
namespace {

// Checks how collider fields become the convex pieces given to Box2D. The polygon cases call
// MakeOutline directly, without an engine, and compare the number of pieces, their total area or
// the reason for refusal. The other tests run a world and watch the outline's effect: which probe
// hears a trigger, and where a ball comes to rest. They change size, scale and isTrigger between
// runs, so the world has to notice the new values by itself.
std::vector<Vec2> RegularPolygon(int n, float radius) {
  std::vector<Vec2> p;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * i / n;
    p.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return p;
}

// Signed area by the shoelace formula: positive for counter-clockwise points, negative for
// clockwise. For (0,0), (2,0), (0,2) the terms are 0, 4 and 0, so the area is 2.
float Area(const OutlinePiece2D& piece) {
  float a = 0;
  for (int i = 0; i < piece.count; ++i) {
    // The modulo pairs the last point with the first and so closes the outline.
    Vec2 p = piece.points[i], q = piece.points[(i + 1) % piece.count];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

struct PolygonCase {
  const char* name;
  std::vector<Vec2> points;
  Vec2 scale;
  int pieces;  // -1: refused
  // Area after scaling, summed over the pieces.
  float area;
  const char* problem;
  // Zero takes all points as one outline.
  int pathSize = 0;
};

class PolygonOutline : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonOutline, IsCheckedAndSplitIntoFixtures) {
  const PolygonCase& c = GetParam();
  PolygonCollider2D polygon;
  polygon.points = c.points;
  polygon.pathSize = c.pathSize;
  Outline2D out;
  std::string problem;
  const bool ok = polygon.MakeOutline(c.scale, out, problem);
  if (c.pieces < 0) {
    EXPECT_FALSE(ok);
    EXPECT_EQ(problem, c.problem);
    // A refusal must leave no pieces behind, even when an earlier path was good.
    EXPECT_TRUE(out.pieces.empty());
    return;
  }
  ASSERT_TRUE(ok) << problem;
  ASSERT_EQ(static_cast<int>(out.pieces.size()), c.pieces);
  float area = 0;
  for (const auto& piece : out.pieces) {
    EXPECT_LE(piece.count, OutlinePiece2D::kMaxPoints);
    EXPECT_GT(Area(piece), 0) << "pieces wind counter-clockwise";
    area += Area(piece);
  }
  // With the piece count already checked, a gap or an overlap between pieces shows up in this sum.
  EXPECT_NEAR(area, c.area, 1e-3f);
}

const float kTwelveGonArea = 3.0f;  // 12-gon of radius 1: 3 r^2
// A regular n-gon of radius 1 has area n/2 * sin(2 pi / n), here about 3.09.
const float kTwentyGonArea = 10 * std::sin(2 * kPi / 20);

// A piece of k points covers k - 2 triangles. Twenty points make 18 triangles, so three pieces
// must average eight points. Scale (-2, 3) turns area 2 into 12 and flips the winding, which must
// be put right. A zero scale is accepted with no pieces, not refused. The two paths add 2 and 0.5;
// the concave shape cut into triangles adds 0.5 and 1.5.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, PolygonOutline,
    ::testing::Values(
        PolygonCase{"Triangle", {{0, 0}, {2, 0}, {0, 2}}, {1, 1}, 1, 2, ""},
        PolygonCase{
            "ClockwiseSquareWithEdgeMidpoints", {{0, 0}, {0, 1}, {0, 2}, {2, 2}, {2, 0}, {1, 0}}, {1, 1}, 1, 4, ""},
        PolygonCase{"ScaledAndMirrored", {{0, 0}, {2, 0}, {0, 2}}, {-2, 3}, 1, 12, ""},
        PolygonCase{"TwelvePointsSplit", RegularPolygon(12, 1), {1, 1}, 2, kTwelveGonArea, ""},
        PolygonCase{"TwentyPointsSplit", RegularPolygon(20, 1), {1, 1}, 3, kTwentyGonArea, ""},
        PolygonCase{"Concave", {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}, {1, 1}, -1, 0, "points are not convex"},
        PolygonCase{"TwoPoints", {{0, 0}, {1, 1}}, {1, 1}, -1, 0, "needs at least 3 points, has 2"},
        PolygonCase{"Collinear", {{0, 0}, {1, 1}, {2, 2}}, {1, 1}, -1, 0, "points have no area"},
        PolygonCase{"ScaledToNothing", {{0, 0}, {2, 0}, {0, 2}}, {0, 1}, 0, 0, ""},
        // Paths: consecutive convex outlines of pathSize points, each checked on its own.
        PolygonCase{"TwoPaths", {{0, 0}, {2, 0}, {0, 2}, {5, 0}, {6, 0}, {5, 1}}, {1, 1}, 2, 2.5f, "", 3},
        PolygonCase{
            "ConcaveAsPathsOfTriangles", {{0, 0}, {2, 0}, {1, 0.5f}, {1, 0.5f}, {2, 2}, {0, 2}}, {1, 1}, 2, 2, "", 3},
        PolygonCase{
            "PathsDoNotDivide", {{0, 0}, {2, 0}, {0, 2}, {5, 0}}, {1, 1}, -1, 0, "4 points do not make paths of 3", 3},
        PolygonCase{"SecondPathConcave",
                    {{0, 0}, {2, 0}, {3, 1}, {1, 2}, {-1, 1}, {0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}},
                    {1, 1},
                    -1,
                    0,
                    "path 2: points are not convex",
                    5},
        PolygonCase{
            "NegativePathSize", {{0, 0}, {2, 0}, {0, 2}}, {1, 1}, -1, 0, "3 points do not make paths of -1", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(World2DTest, RefusedPolygonIsLoggedOnceAndLeftOut) {
  Object& o = engine.CreateObject("arrow");
  o.Add<PolygonCollider2D>().points = {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}};
  // The probe sits in the notch of the arrow, clear of its edges but inside its convex hull, so it
  // would hear a hull used in place of the refused shape.
  Object& probe = Ball("probe", {1, 1}, 0.2f, true);
  Run(0.5f);
  int lines = 0;
  for (const auto& line : engine.log().lines())
    if (line == "physics2d: a collider on 'arrow' is left out: points are not convex") ++lines;
  // The run covers many steps, so a refusal logged at each step would fail here.
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(Counter(probe).triggers, 0);
}

struct ScaleCase {
  const char* name;
  float scale;
  float parentScale;
  Vec2 offset;
  bool touches;
};

class ScaledShape : public World2DTest, public ::testing::WithParamInterface<ScaleCase> {};

// A unit box at the origin and a small probe 1.2 m to its right.
TEST_P(ScaledShape, ReachesAsFarAsItsScale) {
  const ScaleCase& c = GetParam();
  Object& parent = engine.CreateObject("parent");
  parent.SetLocalScale({c.parentScale, c.parentScale, 1});
  Object& box = engine.CreateObject("box", &parent);
  box.SetLocalScale({c.scale, 1, 1});
  box.Add<BoxCollider2D>().offset = c.offset;
  Object& probe = Ball("probe", {1.2f, 0}, 0.1f, true);
  Run(0.1f);
  EXPECT_EQ(Counter(probe).triggers, c.touches ? 1 : 0);
}

// The probe's left edge is at x = 1.1. The plain box ends at 0.5, and a scale of 3 on either
// object takes it to 1.5. An offset of 1 also gives 1.5, but with scale 0.5 the offset shrinks too
// and the edge falls back to 0.75.
INSTANTIATE_TEST_SUITE_P(Physics2D, ScaledShape,
                         ::testing::Values(ScaleCase{"Unscaled", 1, 1, {0, 0}, false},
                                           ScaleCase{"ScaledUp", 3, 1, {0, 0}, true},
                                           ScaleCase{"ParentScaledUp", 1, 3, {0, 0}, true},
                                           ScaleCase{"Offset", 1, 1, {1, 0}, true},
                                           ScaleCase{"OffsetShrunkBack", 0.5f, 1, {1, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(World2DTest, ShapeChangesAtRunTimeArePickedUp) {
  Object& box = Box("box", {0, 0}, {1, 1});
  Object& probe = Ball("probe", {1.2f, 0}, 0.1f, true);
  Run(0.1f);
  EXPECT_EQ(Counter(probe).triggers, 0);
  // Writing the field calls no setter. The box now ends at 1.5, past the probe's edge at 1.1.
  box.Get<BoxCollider2D>()->size = {3, 1};
  Run(0.1f);
  EXPECT_EQ(Counter(probe).triggers, 1);
  // The box now ends at 0.15. Only an enter is counted, so the second one below proves that this
  // touch ended.
  box.SetLocalScale({0.1f, 1, 1});  // shrinks away: the touch ends
  Run(0.1f);
  box.SetLocalScale({1, 1, 1});
  Run(0.1f);
  EXPECT_EQ(Counter(probe).triggers, 2);
}

TEST_F(World2DTest, SolidTurnedTriggerAtRunTimeLetsTheBallThrough) {
  Object& ground = Box("ground", {0, 0}, {6, 1});
  Object& ball = Ball("ball", {0, 2}, 0.5f);
  ball.Add<Rigidbody2D>();
  Run(2.0f);
  // The ground's top is at 0.5 and the ball's radius is 0.5, so it rests at 1.
  EXPECT_NEAR(ball.position().y, 1, 0.03f);
  // Box2D lets resting bodies fall asleep by default, so the change must also get a sleeping ball
  // moving again.
  ground.Get<BoxCollider2D>()->isTrigger = true;
  Run(1.0f);
  EXPECT_LT(ball.position().y, -1);
  // The landing counted as a collision; the single trigger comes from the ground after its change.
  EXPECT_EQ(Counter(ball).triggers, 1);
}

}  // namespace
}  // namespace ql::test
