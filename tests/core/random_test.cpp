/*
 * Checks the random source by the ranges, the spread and the repeatability of its draws. Each test
 * seeds its generator with a fixed number, so a run draws the same values every time and the
 * statistical bounds cannot fail now and then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/random.h"

namespace ql {
namespace {

TEST(Random, IntegerRangeExcludesMax) {
  struct Case {
    int min, max;
    std::set<int> expected;
  };
  // In the last two cases the range is empty: with max equal to or below min the draw is min
  // itself, so {5, 3} yields only 5.
  const Case cases[] = {{1, 2, {1}}, {6, 7, {6}}, {0, 3, {0, 1, 2}}, {-2, 1, {-2, -1, 0}}, {5, 5, {5}}, {5, 3, {5}}};
  Random r(7);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(r.Range(c.min, c.max));
    EXPECT_EQ(seen, c.expected) << c.min << ".." << c.max;
  }
}

TEST(Random, FloatRangeIsClosedInEitherOrder) {
  Random r(3);
  float lo = 10, hi = -10;
  for (int i = 0; i < 20000; ++i) {
    float a = r.Range(2.0f, -1.0f);
    ASSERT_GE(a, -1.0f);
    ASSERT_LE(a, 2.0f);
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  EXPECT_LT(lo, -0.99f);
  EXPECT_GT(hi, 1.99f);
  EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, DiscDrawsStayInsideAndFillTheDisc) {
  Random r(11);
  int inner = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    Vec2 p = r.InsideUnitDisc();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    // Radius 0.5 covers a quarter of the disc's area. Drawing the radius itself uniformly would
    // put about half of the points here.
    if (p.Length() < 0.5f) ++inner;
  }
  EXPECT_NEAR(static_cast<double>(inner) / n, 0.25, 0.02);  // uniform: area ratio
}

TEST(Random, TheSameSeedReplaysTheSameDraws) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    float x = a.Unit();
    EXPECT_EQ(x, b.Unit());
    differs |= x != c.Unit();
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace ql
