// Baskets: how the next one is tilted, which ones bob, and when they are removed.
#include <cmath>
#include <set>

#include "game_fixture.h"
#include "games/hopball/hopball.h"

namespace quillop::test {
namespace {

// Checks the baskets from the bare random draw up to placed objects. DrawFromTo is sampled first,
// then the tilt bands that DrawTilt takes from the score, then what a basket does in the scene:
// bob, or vanish behind the ball. The random parts are judged by many samples and the extremes
// they reach, the rest by exact positions after a set number of frames.
struct DrawCase {
  int32_t first, second, lowest, highest;
};

TEST(DrawFromTo, FirstBoundIncludedSecondExcludedInEitherOrder) {
  const DrawCase cases[] = {{30, 0, 1, 30}, {30, -30, -29, 30}, {0, 30, 0, 29}, {5, 5, 5, 5}};
  for (const DrawCase& c : cases) {
    ql::Random random(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 3000; ++i) seen.insert(DrawFromTo(random, c.first, c.second));
    EXPECT_EQ(*seen.begin(), c.lowest) << c.first << " to " << c.second;
    EXPECT_EQ(*seen.rbegin(), c.highest) << c.first << " to " << c.second;
    // Lowest, highest and count together prove there are no gaps: 30 to -30 must give all 60
    // values from -29 to 30.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.highest - c.lowest + 1));
  }
}

class Baskets : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open(6);
    hop = engine().FindFirst<Hopball>();
    ASSERT_NE(hop, nullptr);
  }
  ql::Object& Place(ql::Vec3 at) { return engine().Instantiate(*Template("hopball_basket"), at); }
  static float SignedZ(const ql::Object& o) {
    float z = o.eulerAngles().z;
    // Brings the angle to a signed one, so a tilt read as 331 becomes -29 and can be held against
    // the bands.
    return z > 180 ? z - 360 : z;
  }

  Hopball* hop = nullptr;
};

struct TiltCase {
  int32_t score;
  int32_t lowest, highest;
};

TEST_F(Baskets, TiltBandsByScore) {
  const TiltCase cases[] = {{0, 0, 0}, {4, 0, 0}, {5, 1, 30}, {9, 1, 30}, {10, -29, 30}, {57, -29, 30}};
  for (const TiltCase& c : cases) {
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(static_cast<int32_t>(hop->DrawTilt(c.score)));
    EXPECT_EQ(*seen.begin(), c.lowest) << "score " << c.score;
    EXPECT_EQ(*seen.rbegin(), c.highest) << "score " << c.score;
  }
  // The placed basket carries the drawn tilt.
  hop->score = 12;
  for (int i = 0; i < 20; ++i) hop->spownfullObject();
  std::vector<Basketholder*> all;
  engine().FindAll(all);
  ASSERT_EQ(all.size(), 21u);
  std::set<bool> sides;
  // Starts at 1 because 20 calls give 21 baskets: the first was there before the score was set to
  // 12.
  for (size_t i = 1; i < all.size(); ++i) {
    float z = SignedZ(all[i]->object());
    EXPECT_NEAR(z, std::round(z), 1e-3f);
    EXPECT_GE(z, -29.01f);
    EXPECT_LE(z, 30.01f);
    sides.insert(z > 0);
  }
  EXPECT_EQ(sides.size(), 2u);
}

struct BobCase {
  const char* name;
  int32_t score;
  float y;
  bool mayBob;
};

class BasketBobbing : public Baskets, public ::testing::WithParamInterface<BobCase> {};

TEST_P(BasketBobbing, FromSixteenPointsHalfOfTheMiddleBasketsBob) {
  const BobCase& c = GetParam();
  hop->score = c.score;
  std::vector<ql::Object*> placed;
  for (int i = 0; i < 64; ++i) placed.push_back(&Place({3, c.y, 0}));
  int bobbing = 0;
  for (ql::Object* o : placed) bobbing += o->Get<Basketholder>()->updown();
  if (c.mayBob) {
    // Half of 64 is 32; the wide margin of 17 to 47 leaves room for chance.
    EXPECT_GT(bobbing, 16);
    EXPECT_LT(bobbing, 48);
  } else {
    EXPECT_EQ(bobbing, 0);
  }
  Frames(7);
  float t = static_cast<float>(engine().time().sceneTime);
  for (ql::Object* o : placed) {
    auto* holder = o->Get<Basketholder>();
    // Bobbing baskets share the scene's clock, so they all move in step around the height they
    // were placed at.
    float expected = holder->updown() ? c.y + std::sin(1.5f * t) : c.y;
    EXPECT_NEAR(o->position().y, expected, 1e-5f);
    EXPECT_EQ(o->position().x, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Hopball, BasketBobbing,
                         ::testing::Values(BobCase{"FifteenNever", 15, 0, false}, BobCase{"SixteenAtZero", 16, 0, true},
                                           BobCase{"SixteenAtOne", 16, 1, false},
                                           BobCase{"SixteenAtMinusOne", 16, -1, false},
                                           BobCase{"LaterBetween", 40, 0.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Baskets, RemovedOnlyMoreThanTenUnitsBehindTheBall) {
  ql::Object& ball = hop->object();  // hanging: the round has not started
  ball.SetPosition({20, 3, 0});
  // References, not pointers: they turn false once the basket is destroyed, which is what the
  // checks below read.
  ql::ObjectRef atTen = &Place({10, 0, 0});
  ql::ObjectRef pastTen = &Place({9.9f, 0, 0});
  Frames(1);
  EXPECT_TRUE(atTen);
  EXPECT_FALSE(pastTen);
  ball.SetPosition({20.01f, 3, 0});
  Frames(1);
  EXPECT_FALSE(atTen);
}

}  // namespace
}  // namespace quillop::test
