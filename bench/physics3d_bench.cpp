// Cost of one 3D physics step: 30 transform-moved boxes (a floor of slabs, some sliding) and
// 10 cubes with bodies that fall onto them, are put back up every three seconds and fall again.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/physics3d/physics3d.h"

namespace {

constexpr float kStep = ql::Physics3D::kFixedStep;
constexpr int kDropEvery = 150;  // steps

void BM_Physics3DStep(benchmark::State& state) {
  ql::Engine engine;
  auto& physics = engine.AddSystem(std::make_unique<ql::Physics3D>());
  std::vector<ql::Object*> slabs, cubes;
  for (int i = 0; i < 30; ++i) {
    ql::Object& slab = engine.CreateObject("slab");
    slab.SetPosition({(i % 6 - 2.5f) * 2.2f, 0, (i / 6 - 2) * 2.2f});
    slab.Add<ql::BoxCollider3D>().size = {2, 0.5f, 2};
    slabs.push_back(&slab);
  }
  for (int i = 0; i < 10; ++i) {
    ql::Object& cube = ql::CreateCube(engine, "cube");
    cube.Add<ql::Rigidbody3D>();
    cubes.push_back(&cube);
  }
  auto drop = [&] {
    for (ql::Object* c : cubes) {
      c->SetPosition({engine.random().Range(-5.0f, 5.0f), engine.random().Range(3.0f, 6.0f),
                      engine.random().Range(-4.0f, 4.0f)});
      c->SetEulerAngles({engine.random().Range(0.0f, 90.0f), 0, engine.random().Range(0.0f, 90.0f)});
      c->Get<ql::Rigidbody3D>()->SetVelocity({0, 0, 0});
    }
  };
  engine.RunFrame(0);
  int step = 0;
  for (auto _ : state) {
    if (step % kDropEvery == 0) drop();
    // Every third slab slides to and fro, as the games' hazards do.
    for (size_t i = 0; i < slabs.size(); i += 3) {
      ql::Vec3 p = slabs[i]->position();
      slabs[i]->SetPosition({p.x, 0.3f * std::sin(step * kStep * 2), p.z});
    }
    physics.StepPhysics(engine, kStep);
    ++step;
  }
}
BENCHMARK(BM_Physics3DStep);

}  // namespace

BENCHMARK_MAIN();
