// Bodies that only overlap (triggers of objects with no contact callback) are left unmoved while
// no hearing object is near them (World2D::SkipFarOverlaps). The same play with and without the
// skipping must hear the same enters at the same steps; within a step the order is not promised.
#include <algorithm>
#include <sstream>

#include "physics2d_test_support.h"
#include "tests/lockstep.h"

namespace ql::test {
namespace {

class Ear : public BehaviourOf<Ear> {
 public:
  std::vector<std::string>* heard = nullptr;
  void OnTriggerEnter2D(const Contact2D& c) override { heard->push_back(object().name() + "<" + c.other->name()); }
  void OnCollisionEnter2D(const Contact2D& c) override { heard->push_back(object().name() + "|" + c.other->name()); }
};

struct Side {
  explicit Side(bool skip) {
    physics = &engine.AddSystem(std::make_unique<Physics2D>());
    physics->world().SkipFarOverlaps(skip);
  }

  // Mostly deaf triggers: spinning rings of pieces, fast movers, teleporters; a few hearing
  // balls, one of them falling under gravity.
  Object& Make(int i, Random& draw) {
    Object& o = engine.CreateObject("o" + std::to_string(i));
    o.SetPosition({draw.Range(-8.0f, 8.0f), draw.Range(-8.0f, 8.0f), 0});
    const int kind = i % 6;
    if (kind == 0 && i % 12 == 0) {  // a hearing trigger ball
      o.Add<CircleCollider2D>().radius = 0.3f;
      o.Get<CircleCollider2D>()->isTrigger = true;
      o.Add<Ear>().heard = &heard;
    } else if (kind == 1 && i % 12 == 1) {  // a hearing solid ball that falls
      o.Add<CircleCollider2D>().radius = 0.25f;
      o.Add<Rigidbody2D>().gravityScale = 0.2f;
      o.Add<Ear>().heard = &heard;
    } else {  // a deaf trigger bar, off its origin so that turning sweeps it round
      auto& c = o.Add<BoxCollider2D>();
      c.size = {1.2f, 0.2f};
      c.offset = {0.9f, 0};
      c.isTrigger = true;
    }
    return o;
  }

  Engine engine;
  Physics2D* physics;
  std::vector<Object*> objects;
  std::vector<std::string> heard;  // this step's enters, sorted
};

TEST(FarOverlaps, SkippingFarMovesHearsTheSameEntersAtTheSameSteps) {
  Side skipping(true), moving(false);
  Random draw(11);
  constexpr int kObjects = 36;
  auto both = [&](auto&& f) { OnBothSides(skipping, moving, draw, f); };
  both([&](Side& s, Random& d) {
    for (int i = 0; i < kObjects; ++i) s.objects.push_back(&s.Make(i, d));
  });
  int enters = 0, bodiesLeft = 0;
  for (int frame = 0; frame < 1500; ++frame) {
    both([&](Side& s, Random& d) {
      for (size_t i = 0; i < s.objects.size(); ++i) {
        Object*& o = s.objects[i];
        const float roll = d.Unit();
        if (!o) {
          if (roll < 0.05f) o = &s.Make(static_cast<int>(i), d);
          continue;
        }
        if (o->Get<Rigidbody2D>()) {
          if (o->position().y < -9) o->SetPosition({d.Range(-8.0f, 8.0f), 8, 0});
          continue;
        }
        if (o->Get<Ear>()) {  // hearing balls wander, now and then fast
          const float step = roll < 0.1f ? 0.6f : 0.08f;
          Vec3 p = o->position();
          o->SetPosition({std::clamp(p.x + d.Range(-step, step), -8.0f, 8.0f),
                          std::clamp(p.y + d.Range(-step, step), -8.0f, 8.0f), 0});
          continue;
        }
        o->Rotate({0, 0, 4.5f});  // every deaf bar spins about its origin
        if (roll < 0.02f) {
          o->SetPosition({d.Range(-8.0f, 8.0f), d.Range(-8.0f, 8.0f), 0});  // a teleport
        } else if (roll < 0.2f) {
          Vec3 p = o->position();  // a dash
          o->SetPosition({std::clamp(p.x + d.Range(-1.5f, 1.5f), -8.0f, 8.0f), p.y, 0});
        } else if (roll > 0.9985f) {
          s.engine.Destroy(*o);
          o = nullptr;
        } else if (roll > 0.9982f) {
          o->Add<Ear>().heard = &s.heard;  // gains an ear: what it already overlaps begins now
        }
      }
      s.heard.clear();
      s.engine.RunFrame(Physics2D::kFixedStep);
      std::sort(s.heard.begin(), s.heard.end());
    });
    ASSERT_EQ(skipping.heard, moving.heard) << "frame " << frame;
    enters += static_cast<int>(skipping.heard.size());
    for (b2Body* b = skipping.physics->world().box2d().GetBodyList(); b; b = b->GetNext()) {
      const auto* r = reinterpret_cast<const BodyRecord2D*>(b->GetUserData().pointer);
      if (r && b == r->sensor && !r->frozen && r->sensorPose != ReadPose2D(*r->object)) ++bodiesLeft;
    }
  }
  EXPECT_GT(enters, 100);
  EXPECT_GT(bodiesLeft, 5000);  // most deaf bars were left where they were, most of the time
}

TEST(FarOverlaps, DeafTriggersMakeNoContactUntilOneHears) {
  Engine engine;
  World2D& world = engine.AddSystem(std::make_unique<Physics2D>()).world();
  Object& a = engine.CreateObject("a");
  Object& b = engine.CreateObject("b");
  for (Object* o : {&a, &b}) {
    auto& c = o->Add<BoxCollider2D>();
    c.size = {1, 1};
    c.isTrigger = true;
  }
  b.SetPosition({0.5f, 0, 0});
  engine.RunFrame(Physics2D::kFixedStep);
  EXPECT_EQ(world.box2d().GetContactCount(), 0);
  std::vector<std::string> heard;
  b.Add<Ear>().heard = &heard;
  engine.RunFrame(Physics2D::kFixedStep);
  engine.RunFrame(Physics2D::kFixedStep);
  EXPECT_EQ(heard, std::vector<std::string>{"b<a"});
}

// A deaf trigger left alone far away, then moved farther and grown in one frame: where Box2D last
// saw it, the grown shape would cover the ball, where it is it does not.
TEST(FarOverlaps, AShapeGrownWhileLeftAloneIsJudgedByItsNewReach) {
  Engine engine;
  World2D& world = engine.AddSystem(std::make_unique<Physics2D>()).world();
  std::vector<std::string> heard;
  Object& ball = engine.CreateObject("ball");
  ball.Add<CircleCollider2D>().radius = 0.3f;
  ball.Get<CircleCollider2D>()->isTrigger = true;
  ball.Add<Ear>().heard = &heard;
  Object& bar = engine.CreateObject("bar");
  bar.SetPosition({3, 0, 0});
  auto& box = bar.Add<BoxCollider2D>();
  box.size = {0.5f, 0.5f};
  box.isTrigger = true;
  engine.RunFrame(Physics2D::kFixedStep);
  bar.SetPosition({3.1f, 0, 0});
  engine.RunFrame(Physics2D::kFixedStep);
  const BodyRecord2D* r = nullptr;
  for (b2Body* b = world.box2d().GetBodyList(); b; b = b->GetNext())
    if (auto* rec = reinterpret_cast<const BodyRecord2D*>(b->GetUserData().pointer); rec->object == &bar) r = rec;
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->sensorPose.x, 3.0f);  // left where it was
  bar.SetPosition({30, 0, 0});
  box.size = {8, 0.5f};
  engine.RunFrame(Physics2D::kFixedStep);
  engine.RunFrame(Physics2D::kFixedStep);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace ql::test
