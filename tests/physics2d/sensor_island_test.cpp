// Awake sensor bodies sleep through Box2D's solve and the layer decides when they really sleep
// (World2D::SolveSensors). The same scripted play in such a world and in one where Box2D solves
// and sleeps them in a plain step must give the same contacts, the same sleeping and the same
// motion, step by step, bit for bit.
#include <sstream>

#include "physics2d_test_support.h"
#include "tests/lockstep.h"

namespace ql::test {
namespace {

class EnterLog : public BehaviourOf<EnterLog> {
 public:
  std::string* log = nullptr;
  void OnTriggerEnter2D(const Contact2D& c) override { Note("T", c); }
  void OnCollisionEnter2D(const Contact2D& c) override { Note("C", c); }

 private:
  void Note(const char* kind, const Contact2D& c) { *log += object().name() + kind + c.other->name() + " "; }
};

// One world and what it heard; every object is made, moved and removed by the same draws.
struct Side {
  explicit Side(bool solveSensors) {
    physics = &engine.AddSystem(std::make_unique<Physics2D>());
    physics->world().SolveSensors(solveSensors);
  }

  Object& Make(int i, Random& draw) {
    Object& o = engine.CreateObject("o" + std::to_string(i));
    o.SetPosition({draw.Range(-4.0f, 4.0f), draw.Range(-1.0f, 5.0f), 0});
    const int kind = i % 5;
    if (kind == 0 || kind == 1) {  // a trigger moved by its transform
      auto& c = o.Add<BoxCollider2D>();
      c.size = {0.8f, 0.5f};
      c.offset = {0.1f, -0.2f};  // the sensor body's centre is off its origin
      c.isTrigger = true;
    } else if (kind == 2) {  // a falling body with a solid part and a trigger part
      o.Add<CircleCollider2D>().radius = 0.3f;
      auto& t = o.Add<BoxCollider2D>();
      t.size = {1, 1};
      t.isTrigger = true;
      o.Add<Rigidbody2D>();
    } else if (kind == 3) {  // a trigger circle riding a moved parent
      Object& child = engine.CreateObject("c" + std::to_string(i), &o);
      child.SetLocalPosition({0.5f, 0, 0});
      auto& c = child.Add<CircleCollider2D>();
      c.radius = 0.4f;
      c.isTrigger = true;
      child.Add<EnterLog>().log = &log;
    } else {  // a solid box moved by its transform
      o.Add<BoxCollider2D>().size = {1.2f, 0.3f};
    }
    o.Add<EnterLog>().log = &log;
    return o;
  }

  // Every body's wakefulness, pose and velocity, and every contact's touching, in Box2D's own
  // order. A sensor body's position is left out: the solve recomputes it from the body's centre,
  // which may move it an ulp off where the layer put it (SensorsWherePut checks the other side).
  std::string State() {
    std::ostringstream s;
    b2World& w = physics->world().box2d();
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
      const b2Vec2 p = b->GetPosition();
      const b2Vec2 v = b->GetLinearVelocity();
      const bool sensor = b->GetFixtureList() && b->GetFixtureList()->IsSensor();
      const float words[] = {sensor ? 0 : p.x, sensor ? 0 : p.y, b->GetAngle(), v.x, v.y, b->GetAngularVelocity()};
      s << (b->IsAwake() ? 'a' : 's') << (b->IsEnabled() ? 'e' : 'd');
      for (float f : words) s << ' ' << BitsOf(f);
      s << '\n';
    }
    for (const b2Contact* c = w.GetContactList(); c; c = c->GetNext()) s << (c->IsTouching() ? 'T' : '-');
    return s.str();
  }

  // Whether every sensor body is exactly at the pose the layer last gave it.
  bool SensorsWherePut() {
    for (b2Body* b = physics->world().box2d().GetBodyList(); b; b = b->GetNext()) {
      if (!b->GetFixtureList() || !b->GetFixtureList()->IsSensor()) continue;
      const auto& r = *reinterpret_cast<const BodyRecord2D*>(b->GetUserData().pointer);
      if (BitsOf(b->GetPosition().x) != BitsOf(r.sensorPose.x) ||
          BitsOf(b->GetPosition().y) != BitsOf(r.sensorPose.y) || BitsOf(b->GetAngle()) != BitsOf(r.sensorPose.angle))
        return false;
    }
    return true;
  }

  Engine engine;
  Physics2D* physics;
  std::vector<Object*> objects;
  std::string log;
};

TEST(SensorIsland, SensorsKeptOutOfTheSolveActExactlyAsSolvedOnes) {
  Side kept(false), alone(true);
  Random draw(7);
  constexpr int kObjects = 30;
  auto both = [&](auto&& f) { OnBothSides(kept, alone, draw, f); };
  both([&](Side& s, Random& d) {
    Object& floor = s.engine.CreateObject("floor");
    floor.SetPosition({0, -2, 0});
    floor.Add<BoxCollider2D>().size = {20, 0.5f};
    floor.Add<EnterLog>().log = &s.log;
    for (int i = 0; i < kObjects; ++i) s.objects.push_back(&s.Make(i, d));
  });
  int sawKept = 0, sawSleepingTrigger = 0;
  for (int frame = 0; frame < 900; ++frame) {
    both([&](Side& s, Random& d) {
      // Phases of play: everything moves, most things rest (long enough to sleep), then churn.
      const bool resting = (frame / 150) % 2 == 1;
      for (size_t i = 0; i < s.objects.size(); ++i) {
        Object*& o = s.objects[i];
        const float roll = d.Unit();
        if (!o) {
          if (roll < 0.05f) o = &s.Make(static_cast<int>(i), d);
          continue;
        }
        if (auto* body = o->Get<Rigidbody2D>()) {
          if (roll < 0.01f) o->SetPosition({d.Range(-4.0f, 4.0f), 5, 0});                   // a teleport up
          if (roll > 0.9f) body->AddForce({d.Range(-30.0f, 30.0f), d.Range(0.0f, 60.0f)});  // a push for one step
          continue;
        }
        if (resting ? roll < 0.02f : roll < 0.6f) {
          Vec3 p = o->position();
          o->SetPosition({p.x + d.Range(-0.2f, 0.2f), p.y + d.Range(-0.2f, 0.2f), 0});
        } else if (roll > 0.995f) {
          s.engine.Destroy(*o);
          o = nullptr;
        } else if (roll > 0.99f) {
          o->SetActive(!o->activeSelf());
        } else if (roll > 0.985f) {
          if (auto* c = o->Get<BoxCollider2D>()) c->isTrigger = !c->isTrigger;
        } else if (roll > 0.98f && !o->activeSelf()) {
          o->SetActive(true);
        }
      }
      s.engine.RunFrame(Physics2D::kFixedStep);
    });
    ASSERT_EQ(kept.log, alone.log) << "frame " << frame;
    ASSERT_EQ(kept.State(), alone.State()) << "frame " << frame;
    ASSERT_TRUE(kept.SensorsWherePut()) << "frame " << frame;
    if (kept.physics->world().awakeSensors() > 0) ++sawKept;
    for (const b2Body* b = alone.physics->world().box2d().GetBodyList(); b; b = b->GetNext())
      if (b->GetFixtureList() && b->GetFixtureList()->IsSensor() && !b->IsAwake()) ++sawSleepingTrigger;
  }
  EXPECT_EQ(alone.physics->world().awakeSensors(), 0u);
  EXPECT_GT(sawKept, 100);             // sensors were kept out of the solve
  EXPECT_GT(sawSleepingTrigger, 100);  // and sensors fell asleep while others moved
  EXPECT_NE(kept.log.find('T'), std::string::npos);
  EXPECT_NE(kept.log.find('C'), std::string::npos);
}

}  // namespace
}  // namespace ql::test
