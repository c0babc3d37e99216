/*
 * Follows a particle burst from spawning through flight and colour to its end, then the emitter's
 * bounds, seeding and drawing. The tests share one emitter setup, change the fields they care
 * about and then call Play, which spawns the whole burst at once. Time moves only through the
 * frames a test runs.
 */
#include <gtest/gtest.h>

#include "tests/render/render_fixture.h"

namespace ql::test {
namespace {

// Centres a 2 x 2 emitter on (1, 2), so particles start with x in 0..2 and y in 1..3.
ParticleSystem& AddBurst(Engine& e) {
  Object& o = e.CreateObject("Sparks");
  o.SetPosition({1, 2, 0});
  auto& p = o.Add<ParticleSystem>();
  p.count = 30;
  p.lifetime = 0.5f;
  p.speed = 4;
  p.shapeScale = {2, 2, 0};
  return p;
}

TEST(Particles, ABurstSpawnsInsideTheEmitterFliesAndDies) {
  Engine engine;
  auto& p = AddBurst(engine);
  p.Play();
  ASSERT_EQ(p.particles().size(), 30u);
  EXPECT_TRUE(p.isPlaying());
  for (const auto& q : p.particles()) {
    EXPECT_LE(std::fabs(q.position.x - 1), 1.0f);
    EXPECT_LE(std::fabs(q.position.y - 2), 1.0f);
    float s = q.velocity.Length();
    // Speeds vary between half the set speed and all of it, here 2 to 4.
    EXPECT_GE(s, 2 - 1e-4f);
    EXPECT_LE(s, 4 + 1e-4f);
  }
  engine.RunFrame(0.25f);
  EXPECT_TRUE(p.isPlaying());
  // The total is now 0.55 seconds, past the lifetime of 0.5.
  engine.RunFrame(0.3f);
  EXPECT_FALSE(p.isPlaying());
}

TEST(Particles, GravityPullsDownAndColoursRunToTheEnd) {
  Engine engine;
  auto& p = AddBurst(engine);
  p.speed = 0;
  p.gravity = 10;
  p.startColor = {1, 0, 0, 1};
  p.endColor = {0, 0, 1, 1};
  p.Play();
  engine.RunFrame(0.25f);
  const auto& q = p.particles()[0];
  // A quarter second at gravity 10 gives about -2.5.
  EXPECT_LT(q.velocity.y, -2.4f);
  Color c = p.ColorAt(q);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.b, 0.5f);
  // Both end colours are opaque, so this half comes from the fade alone.
  EXPECT_FLOAT_EQ(c.a, 0.5f) << "faded half way";
}

// The idle box is kept between frames: a move, a new shape scale or a burst must each show.
TEST(Particles, AnIdleEmittersBoxFollowsItsMovesAndShapeScale) {
  Engine engine;
  auto& p = AddBurst(engine);
  auto expect = [&](Vec3 min, Vec3 max, const char* when) {
    const Bounds b = p.bounds();
    EXPECT_EQ(b.min, min) << when;
    EXPECT_EQ(b.max, max) << when;
  };
  expect({0, 1, 0}, {2, 3, 0}, "at first");
  expect({0, 1, 0}, {2, 3, 0}, "asked again");
  p.object().SetPosition({5, 2, 0});
  expect({4, 1, 0}, {6, 3, 0}, "moved");
  p.shapeScale = {4, 2, 0};
  expect({3, 1, 0}, {7, 3, 0}, "widened in place");
  p.speed = 0;
  p.Play();
  const Bounds burst = p.bounds();
  EXPECT_LT(burst.max.x - burst.min.x, 4.5f) << "particles, not the emitter";
  p.Stop();
  expect({3, 1, 0}, {7, 3, 0}, "idle again");
}

TEST(Particles, TheSameSeedGivesTheSameBurst) {
  auto burst = [] {
    Engine engine;
    // Seeded before Play, and in a fresh engine for each call, so both bursts draw the same
    // numbers.
    engine.random().Seed(7);
    auto& p = AddBurst(engine);
    p.Play();
    return p.particles()[5].velocity;
  };
  EXPECT_EQ(burst(), burst());
}

TEST_F(RenderFixture, ParticlesDrawAsSquares) {
  auto& p = AddBurst(engine);
  p.object().SetPosition({0, 0, 0});
  p.shapeScale = {};
  p.speed = 0;
  p.size = 1;
  p.fade = false;
  p.startColor = p.endColor = {1, 0, 0, 1};
  p.Play();
  Frame();
  // The square reaches 20 pixels each way. A disc of that radius would miss this corner, about 25
  // pixels from the centre.
  EXPECT_TRUE(IsRed(At({100 + 18, 200 + 18})));
  EXPECT_EQ(At({100 + 22, 200}), background);
}

}  // namespace
}  // namespace ql::test
