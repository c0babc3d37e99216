// The hazards: the spawner's flags and places, the bars' sweeps and hand-overs, the point, shooter
// and follower cycles and the clean-up while the round is not running.
#include <cmath>
#include <set>

#include "tadpole_fixture.h"

namespace quillop::test {
namespace {

class TadpoleHazards : public TadpoleScene {
 protected:
  void SetUp() override {
    TadpoleScene::SetUp();
    Untouchable();
    Hold({0, -3, 0});
  }
  // The bar of kind T now on its way (the only one).
  template <class T>
  ql::Object* Bar() {
    auto all = All<T>();
    return all.size() == 1 ? &all[0]->object() : nullptr;
  }
};

TEST_F(TadpoleHazards, BarsStartAtTheirEdgesAndSweepAtHalfTheirSpeed) {
  RunBare();
  for (bool flag : {true, false}) {
    SCOPED_TRACE(flag);
    spawner->up = flag;
    spawner->left = flag;
    spawner->SpawnHorizontal();
    spawner->SpawnVerticle();
    ql::Object* h = Bar<Horiobst>();
    ql::Object* v = Bar<vertobst>();
    ASSERT_TRUE(h && v);
    const tadobst* he = spawner->horizontalobst.get();
    const tadobst* ve = spawner->verticleobst.get();
    EXPECT_EQ(h->position().y, flag ? he->yclamp : -he->yclamp);
    EXPECT_LE(std::abs(h->position().x), he->xclamp);
    EXPECT_EQ(v->position().x, flag ? -ve->xclamp : ve->xclamp);
    EXPECT_LE(std::abs(v->position().y), ve->yclamp);
    ql::Vec3 h0 = h->position(), v0 = v->position();
    Seconds(1);  // it starts in the first frame, then moves in 50
    float hs = h->Get<Horiobst>()->speed(), vs = v->Get<vertobst>()->speed();
    EXPECT_GE(hs, 2.3f);
    EXPECT_LE(hs, 2.5f);
    EXPECT_GE(vs, 1.5f);
    EXPECT_LE(vs, 2.0f);
    // Down while `up` is set, right while `left` is set; 1.15 to 1.25 and 0.75 to 1 units a second.
    EXPECT_NEAR(h->position().y - h0.y, (flag ? -0.5f : 0.5f) * hs, 1e-3f);
    EXPECT_NEAR(v->position().x - v0.x, (flag ? 0.5f : -0.5f) * vs, 1e-3f);
    EXPECT_EQ(h->position().x, h0.x);
    EXPECT_EQ(v->position().y, v0.y);
    h->Get<Horiobst>()->destroy();
    v->Get<vertobst>()->destroy();
    Frames(1);
  }
}

TEST_F(TadpoleHazards, ABarAtItsTurningLineHandsOverToTheNextFromThatSideOnlyWhileRunning) {
  for (bool running : {true, false}) {
    SCOPED_TRACE(running ? "running" : "over");
    tad->gameover = !running;
    spawner->up = true;
    spawner->left = false;
    spawner->SpawnHorizontal();
    spawner->SpawnVerticle();
    Frames(1);
    ql::Object* h = Bar<Horiobst>();
    ql::Object* v = Bar<vertobst>();
    ASSERT_TRUE(h && v);
    h->SetPosition({0.5f, -5.995f, 0});
    v->SetPosition({-2.995f, 1, 0});
    ql::ObjectRef oldH = h, oldV = v;
    Frames(1);
    EXPECT_FALSE(spawner->up);
    EXPECT_TRUE(spawner->left);
    EXPECT_FALSE(oldH);  // gone at the end of that frame
    EXPECT_FALSE(oldV);
    Frames(1);
    if (!running) {
      EXPECT_EQ(Count<Horiobst>() + Count<vertobst>(), 0u);
      continue;
    }
    ql::Object* h2 = Bar<Horiobst>();
    ql::Object* v2 = Bar<vertobst>();
    ASSERT_TRUE(h2 && v2);
    EXPECT_NEAR(h2->position().y, -spawner->horizontalobst->yclamp, 0.05f);  // from the bottom, moving up
    EXPECT_NEAR(v2->position().x, -spawner->verticleobst->xclamp, 0.05f);    // from the left, moving right
    ql::Vec3 h0 = h2->position(), v0 = v2->position();
    Frames(5);
    EXPECT_GT(h2->position().y, h0.y);
    EXPECT_GT(v2->position().x, v0.x);
    h2->Get<Horiobst>()->destroy();
    v2->Get<vertobst>()->destroy();
    Frames(1);
  }
}

TEST_F(TadpoleHazards, PointsAndMarkersStayWithinThePointsHalfWidths) {
  RunBare();
  tadobst* p = spawner->point.get();
  p->xclamp = 2;
  p->yclamp = 5;
  spawner->projectenemy->obstacle = p->obstacle;  // count markers as points: only the place matters
  for (int i = 0; i < 60; ++i) {
    spawner->StartRoutine("SpawnPiont");
    Seconds(0.1f);
  }
  spawner->StartRoutine("SpawnProjectSpowner");
  Seconds(60);
  std::vector<ql::Object*> points;
  engine().FindAllWithTag("Scored", points);
  EXPECT_GE(points.size(), 66u);
  for (ql::Object* o : points) {
    EXPECT_LE(std::abs(o->position().x), 2);
    EXPECT_LE(std::abs(o->position().y), 5);
    EXPECT_EQ(o->position().z, 0);
  }
}

TEST_F(TadpoleHazards, ShooterMarkersComeEvery5To9WholeSeconds) {
  RunBare();
  spawner->StartRoutine("SpawnProjectSpowner");
  std::set<int> gaps;
  int frame = 0, last = 0;
  size_t before = 0;
  for (int n = 0; n < 3000 * 5; ++n) {
    Frames(1);
    ++frame;
    size_t now = Count<tadprojrctspowner>();
    if (now > before) {
      int gap = frame - last;
      // Made at step 6 of a frame; counted at the end of it.
      EXPECT_EQ(gap % 50, 0) << gap;
      EXPECT_GE(gap, 250);
      EXPECT_LE(gap, 450);
      gaps.insert(gap / 50);
      last = frame;
    }
    before = now;
  }
  EXPECT_EQ(gaps, (std::set<int>{5, 6, 7, 8, 9}));
}

TEST_F(TadpoleHazards, FollowersComeInPairsFromOneSpot4sApartAndLast10s) {
  RunBare();
  spawner->StartRoutine("SpawnEnemyFollow");
  Seconds(9.9f);
  EXPECT_EQ(Count<tadenemy>(), 0u);
  Hold({1, 2, 0});
  Seconds(0.12f);
  ASSERT_EQ(Count<tadenemy>(), 1u);
  ql::Object* first = &All<tadenemy>()[0]->object();
  // The first has swum a frame or so since it was placed: at most 2 units a second.
  ql::Vec3 spot = first->position();
  EXPECT_LE((spot - ql::Vec3{1, 2, 0}).Length(), 7 + 0.1f);
  Hold({-1, -4, 0});
  Seconds(3.8f);
  EXPECT_EQ(Count<tadenemy>(), 1u);
  Seconds(0.2f);
  ASSERT_EQ(Count<tadenemy>(), 2u);
  ql::Object* second = &All<tadenemy>()[1]->object();
  EXPECT_LE((second->position() - spot).Length(), 0.1f);
  float s = first->Get<tadenemy>()->speed();
  EXPECT_GE(s, 1.5f);
  EXPECT_LE(s, 2.0f);
  // Each chases the tadpole and is gone 10 s after it appeared.
  Seconds(5.7f);
  EXPECT_EQ(Count<tadenemy>(), 2u);
  Seconds(0.3f);
  EXPECT_EQ(Count<tadenemy>(), 1u);
  // The next check is 10 s after the second: with none left it sends a new pair.
  engine().Destroy(*second);
  Seconds(3.8f);
  EXPECT_EQ(Count<tadenemy>(), 0u);
  Seconds(0.2f);
  EXPECT_EQ(Count<tadenemy>(), 1u);
}

TEST_F(TadpoleHazards, FollowersAppearClearOfTheTadpoleTheSecondOfAPairToo) {
  RunBare();
  tad->speed = 6;  // swims 3 units in half a second
  const float clear = tad->speed * tadobstspawner::kFollowerClearTime;
  auto stay = [&](ql::Vec3 at) {  // the tadpole still, where the pointer is
    tad->object().SetPosition(at);
    PointAt(at);
  };
  auto distance = [&](const ql::Object& o) {
    ql::Vec3 d = o.position() - tad->object().position();
    return ql::Vec2{d.x, d.y}.Length();
  };
  auto awaitFollowers = [&](size_t n) {
    for (int i = 0; i < 30 && Count<tadenemy>() < n; ++i) Frames(1);
    return Count<tadenemy>() == n;
  };
  spawner->StartRoutine("SpawnEnemyFollow");
  const ql::Vec3 places[] = {{0, 0, 0}, {2.4f, 6, 0}, {-2.4f, -6, 0}, {-1, 3, 0}, {2, -4, 0}};
  for (int pair = 0; pair < 25; ++pair) {
    SCOPED_TRACE(pair);
    stay(places[pair % 5]);
    Seconds(9.8f);
    ASSERT_TRUE(awaitFollowers(1));
    ql::Object& first = All<tadenemy>()[0]->object();
    // It has swum at most a frame towards the tadpole.
    EXPECT_GE(distance(first), clear - 0.04f);
    EXPECT_LE(distance(first), tadobstspawner::kFollowerReach + 0.04f);
    // The tadpole swims onto the pair's spot: the second must come from a fresh one.
    ql::Vec3 spot = first.position();
    Seconds(3.8f);
    stay(spot);
    ASSERT_TRUE(awaitFollowers(2));
    ql::Object& second = All<tadenemy>()[1]->object();
    EXPECT_GE(distance(second), clear - 0.04f);
    EXPECT_LE(distance(second), tadobstspawner::kFollowerReach + 0.04f);
    engine().Destroy(first);
    engine().Destroy(second);
  }
}

TEST_F(TadpoleHazards, NoPairWhileAFollowerLives) {
  RunBare();
  spawner->StartRoutine("SpawnEnemyFollow");
  Seconds(5);
  Place("tadpole_follower", {0, 5, 0});
  Seconds(5.2f);
  EXPECT_EQ(Count<tadenemy>(), 1u);  // the check at 10 s found one
  Seconds(9);
  EXPECT_EQ(Count<tadenemy>(), 0u);
  Seconds(1);
  EXPECT_EQ(Count<tadenemy>(), 1u);  // the check at 20 s found none
}

TEST_F(TadpoleHazards, WhileNotRunningPointsGo2sApartFollowers1sApartAndNothingNewComes) {
  for (bool waiting : {true, false}) {
    SCOPED_TRACE(waiting ? "waiting" : "over");
    Open(10);
    tad = engine().FindFirst<Tadpole>();
    spawner = tadobstspawner::instance;
    Untouchable();
    Hold({0, -5, 0});
    if (!waiting) {
      tad->dragtostart();
      Frames(1);
      tad->GameOver();
      tad->gameover = true;
    }
    for (float x : {-1.0f, 0.0f, 1.0f}) Place("tadpole_point", {x, 4, 0});
    for (float x : {-1.0f, 1.0f}) Place("tadpole_follower", {x, 5.5f, 0});
    spawner->StartRoutine("SpawnPiont");
    spawner->StartRoutine("SpawnProjectSpowner");
    spawner->StartRoutine("SpawnEnemyFollow");
    Frames(1);
    Seconds(0.9f);
    EXPECT_EQ(Tagged("Enemy"), 2u);
    Seconds(0.2f);
    EXPECT_EQ(Tagged("Enemy"), 1u);
    Seconds(1);
    EXPECT_EQ(Tagged("Enemy"), 0u);
    EXPECT_EQ(Tagged("Scored"), 2u);
    Seconds(2);
    EXPECT_EQ(Tagged("Scored"), 1u);
    Seconds(2);
    EXPECT_EQ(Tagged("Scored"), 0u);
    Seconds(20);
    EXPECT_EQ(Tagged("Scored") + Tagged("Enemy") + Count<tadprojrctspowner>(), 0u);
  }
}

}  // namespace
}  // namespace quillop::test
