// Cost of one 2D physics step with 200 transform-moved triggers moving every frame and one
// dynamic body, through Physics2D and through raw Box2D on the same bodies, shapes and moves;
// and the heap allocations of a step as the number of bodies grows.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/alloc_counter.h"
#include "platform/physics2d/physics2d.h"

// Box2D allocates through b2Alloc_Default (malloc), not operator new; the shared library calls it
// through its symbol table, so this definition counts those allocations too.
namespace {
std::atomic<long long> gBox2DAllocations{0};
}  // namespace
void* b2Alloc_Default(int32 size) {
  gBox2DAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(static_cast<size_t>(size));
}
void b2Free_Default(void* mem) { std::free(mem); }

namespace {

constexpr int kTriggers = 200;
constexpr float kStep = ql::Physics2D::kFixedStep;
constexpr int kBallLap = 400;  // steps before the ball is put back in the middle

// Where everything starts and how the triggers move: drawn once from the engine's random source
// and shared by both worlds.
struct Layout {
  struct Hazard {
    ql::Vec2 base;
    float phase, speed;
    bool circle;
  };
  std::vector<Hazard> hazards;

  // `count` triggers spread over an area that grows with them, so each meets as many others.
  Layout(ql::Random& random, int count) {
    const float half = 10.0f * std::sqrt(count / static_cast<float>(kTriggers));
    for (int i = 0; i < count; ++i)
      hazards.push_back({{random.Range(-half, half), random.Range(-half, half)},
                         random.Range(0.0f, 6.28f),
                         random.Range(0.5f, 2.0f),
                         i % 4 == 0});
  }
  int count() const { return static_cast<int>(hazards.size()); }
  ql::Vec2 At(int i, int step) const {
    const Hazard& h = hazards[static_cast<size_t>(i)];
    const float a = h.phase + h.speed * step * kStep;
    return h.base + ql::Vec2{1.5f * std::cos(a), 1.5f * std::sin(a)};
  }
};

class Counter : public ql::BehaviourOf<Counter> {
 public:
  int enters = 0;
  void OnTriggerEnter2D(const ql::Contact2D&) override { ++enters; }
};

// Our layer: objects with colliders, moved by their transforms.
class LayerWorld {
 public:
  explicit LayerWorld(int triggers = kTriggers) {
    physics_ = &engine_.AddSystem(std::make_unique<ql::Physics2D>());
    layout_ = std::make_unique<Layout>(engine_.random(), triggers);
    for (int i = 0; i < triggers; ++i) {
      ql::Object& o = engine_.CreateObject("hazard");
      if (layout_->hazards[static_cast<size_t>(i)].circle) {
        auto& c = o.Add<ql::CircleCollider2D>();
        c.radius = 0.3f;
        c.isTrigger = true;
      } else {
        auto& c = o.Add<ql::BoxCollider2D>();
        c.size = {0.6f, 0.6f};
        c.isTrigger = true;
      }
      hazards_.push_back(&o);
    }
    ball_ = &engine_.CreateObject("ball");
    ball_->Add<ql::CircleCollider2D>().radius = 0.4f;
    auto& rb = ball_->Add<ql::Rigidbody2D>();
    rb.gravityScale = 0;
    rb.SetVelocity({3, 2});
    counter_ = &ball_->Add<Counter>();
    engine_.RunFrame(0);  // starts the behaviours
  }

  void Step() {
    for (int i = 0; i < layout_->count(); ++i) {
      ql::Vec2 p = layout_->At(i, step_);
      hazards_[static_cast<size_t>(i)]->SetPosition({p.x, p.y, 0});
    }
    if (step_ % kBallLap == 0) ball_->SetPosition({0, 0, 0});
    physics_->StepPhysics(engine_, kStep);
    ++step_;
  }
  int enters() const { return counter_->enters; }
  const Layout& layout() const { return *layout_; }

 private:
  ql::Engine engine_;
  ql::Physics2D* physics_;
  std::unique_ptr<Layout> layout_;
  std::vector<ql::Object*> hazards_;
  ql::Object* ball_;
  Counter* counter_;
  int step_ = 0;
};

// How raw Box2D runs the moved triggers' sensor bodies: as the layer does (awake for a step of no
// time that finds pairs and tests overlaps, asleep for the real step, so the solve skips them),
// tied to one kinematic carrier by mouse joints without force (one shared island, as the layer
// did before), or each its own island in a plain step (as it did before that).
enum class Sensors { kAsleepForSolve, kTied, kAlone };

// Raw Box2D with the bodies the layer builds: triggers on dynamic, gravity-free bodies set by
// SetTransform; the ball a dynamic body; begin-contacts collected by a listener. The hazards move
// every step, so they never sleep on their own.
class RawWorld : public b2ContactListener {
 public:
  RawWorld(const Layout& layout, b2BodyType hazardType, Sensors sensors = Sensors::kAsleepForSolve)
      : layout_(layout),
        world_({0, -9.81f}),
        lull_(hazardType == b2_dynamicBody && sensors == Sensors::kAsleepForSolve) {
    world_.SetContactListener(this);
    b2Body* carrier = nullptr;
    if (sensors == Sensors::kTied && hazardType == b2_dynamicBody) {
      b2BodyDef def;
      def.type = b2_kinematicBody;
      carrier = world_.CreateBody(&def);
    }
    for (int i = 0; i < layout.count(); ++i) {
      b2BodyDef def;
      def.type = hazardType;
      def.gravityScale = 0;
      def.allowSleep = false;
      def.fixedRotation = true;
      ql::Vec2 p = layout.At(i, 0);
      def.position = {p.x, p.y};
      b2Body* b = world_.CreateBody(&def);
      b2CircleShape circle;
      b2PolygonShape box;
      b2FixtureDef f;
      if (layout.hazards[static_cast<size_t>(i)].circle) {
        circle.m_radius = 0.3f;
        f.shape = &circle;
      } else {
        box.SetAsBox(0.3f, 0.3f);
        f.shape = &box;
      }
      f.density = 1;
      f.isSensor = true;
      b->CreateFixture(&f);
      hazards_.push_back(b);
      if (carrier) {
        b2MouseJointDef tie;
        tie.bodyA = carrier;
        tie.bodyB = b;
        tie.target = b->GetPosition();
        tie.collideConnected = true;
        world_.CreateJoint(&tie);
      }
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    def.linearVelocity = {3, 2};
    ball_ = world_.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.4f;
    b2FixtureDef f;
    f.shape = &circle;
    f.density = 1;
    ball_->CreateFixture(&f);
  }

  void BeginContact(b2Contact* c) override { begun_.push_back(c); }

  void Step() {
    for (int i = 0; i < layout_.count(); ++i) {
      ql::Vec2 p = layout_.At(i, step_);
      hazards_[static_cast<size_t>(i)]->SetTransform({p.x, p.y}, 0);
    }
    if (step_ % kBallLap == 0) ball_->SetTransform({0, 0}, 0);
    if (lull_) {
      world_.Step(0, ql::Physics2D::kVelocityIterations, ql::Physics2D::kPositionIterations);
      for (b2Body* b : hazards_) b->SetAwake(false);
    }
    world_.Step(kStep, ql::Physics2D::kVelocityIterations, ql::Physics2D::kPositionIterations);
    if (lull_)
      for (b2Body* b : hazards_) b->SetAwake(true);
    for (b2Contact* c : begun_)
      if (c->GetFixtureA()->GetBody() == ball_ || c->GetFixtureB()->GetBody() == ball_) ++ballEnters_;
    begun_.clear();
    ++step_;
  }
  int ballEnters() const { return ballEnters_; }

 private:
  const Layout& layout_;
  b2World world_;
  bool lull_;
  std::vector<b2Body*> hazards_;
  b2Body* ball_;
  std::vector<b2Contact*> begun_;
  int ballEnters_ = 0;
  int step_ = 0;
};

void BM_Physics2DStep(benchmark::State& state) {
  LayerWorld world;
  for (auto _ : state) world.Step();
  state.counters["ball_enters_per_1k_steps"] = 1000.0 * world.enters() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Physics2DStep);

// Raw Box2D alone on the layer's layout.
void StepRaw(benchmark::State& state, b2BodyType hazardType, Sensors sensors) {
  ql::Random random(1);  // the engine's default seed: the same layout as the layer's
  Layout layout(random, kTriggers);
  RawWorld world(layout, hazardType, sensors);
  for (auto _ : state) world.Step();
  state.counters["ball_enters_per_1k_steps"] = 1000.0 * world.ballEnters() / static_cast<double>(state.iterations());
}

void BM_RawBox2DStep(benchmark::State& state) { StepRaw(state, b2_dynamicBody, Sensors::kAsleepForSolve); }
BENCHMARK(BM_RawBox2DStep);

// The same tied into one island: the solve goes through the carrier and every tie.
void BM_RawBox2DTiedStep(benchmark::State& state) { StepRaw(state, b2_dynamicBody, Sensors::kTied); }
BENCHMARK(BM_RawBox2DTiedStep);

// Neither: every moved trigger is an island with its own profile timers.
void BM_RawBox2DUntiedStep(benchmark::State& state) { StepRaw(state, b2_dynamicBody, Sensors::kAlone); }
BENCHMARK(BM_RawBox2DUntiedStep);

// What plain kinematic hazards would cost: cheaper, but two of them never report a touch.
void BM_RawBox2DKinematicHazardsStep(benchmark::State& state) { StepRaw(state, b2_kinematicBody, Sensors::kAlone); }
BENCHMARK(BM_RawBox2DKinematicHazardsStep);

// Both worlds stepped in turn, each timed on its own, so the ratio compares like with like: one
// step each (each world then starts its step with the other's data in the cache), or 25 steps
// each, as a world steps among its own data in a game; raw Box2D run as the layer runs it, or tied.
void BM_Physics2DVersusRawBox2D(benchmark::State& state) {
  LayerWorld layer;
  RawWorld raw(layer.layout(), b2_dynamicBody, state.range(1) ? Sensors::kTied : Sensors::kAsleepForSolve);
  const int turn = static_cast<int>(state.range(0));
  using Clock = std::chrono::steady_clock;
  Clock::duration layerTime{}, rawTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < turn; ++i) layer.Step();
    auto t1 = Clock::now();
    for (int i = 0; i < turn; ++i) raw.Step();
    auto t2 = Clock::now();
    layerTime += t1 - t0;
    rawTime += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations()) * turn;
  state.counters["layer_us"] = std::chrono::duration<double, std::micro>(layerTime).count() / n;
  state.counters["raw_us"] = std::chrono::duration<double, std::micro>(rawTime).count() / n;
  state.counters["ratio"] =
      std::chrono::duration<double>(layerTime).count() / std::chrono::duration<double>(rawTime).count();
}
BENCHMARK(BM_Physics2DVersusRawBox2D)->ArgNames({"steps_per_turn", "tied"})->ArgsProduct({{1, 25}, {0, 1}});

// Heap allocations of a step (after a warm-up) as the trigger count grows, the area with it:
// ours (operator new) and Box2D's (b2Alloc) apart.
void BM_Physics2DAllocationsPerStep(benchmark::State& state) {
  LayerWorld world(static_cast<int>(state.range(0)));
  for (int i = 0; i < kBallLap; ++i) world.Step();
  const long long ours = ql::bench::Allocations(), box2d = gBox2DAllocations.load();
  for (auto _ : state) world.Step();
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs/step"] = static_cast<double>(ql::bench::Allocations() - ours) / n;
  state.counters["box2d_allocs/step"] = static_cast<double>(gBox2DAllocations.load() - box2d) / n;
}
BENCHMARK(BM_Physics2DAllocationsPerStep)->Arg(50)->Arg(200)->Arg(800)->Arg(3200);

}  // namespace

BENCHMARK_MAIN();
