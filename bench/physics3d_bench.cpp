// Cost of one 3D physics step: 30 transform-moved boxes (a floor of slabs, some sliding) and
// 10 cubes with bodies that fall onto them, are put back up every three seconds and fall again.
// And the churn of a Stack blocks round: pooled cubes with bodies shown, rescaled and hidden
// again, and a tile whose size changes at each drop; heap allocations per step (Bullet's too).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "platform/physics3d/physics3d.h"

namespace {

constexpr float kStep = ql::Physics3D::kFixedStep;
constexpr int kDropEvery = 150;  // steps

void CountPerStep(benchmark::State& state, long long allocationsBefore) {
  state.counters["allocs/step"] =
      static_cast<double>(ql::bench::Allocations() - allocationsBefore) / static_cast<double>(state.iterations());
}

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
      c->SetPosition(
          {engine.random().Range(-5.0f, 5.0f), engine.random().Range(3.0f, 6.0f), engine.random().Range(-4.0f, 4.0f)});
      c->SetEulerAngles({engine.random().Range(0.0f, 90.0f), 0, engine.random().Range(0.0f, 90.0f)});
      c->Get<ql::Rigidbody3D>()->SetVelocity({0, 0, 0});
    }
  };
  engine.RunFrame(0);
  int step = 0;
  const long long allocationsBefore = ql::bench::Allocations();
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
  CountPerStep(state, allocationsBefore);
}
BENCHMARK(BM_Physics3DStep);

// A tower of 12 tiles; every 20 steps the top one shrinks and a pooled cube with a body is shown
// beside it with the cut-off size, falls, lands on the tower or past it, and is hidden 2 s later.
void BM_Physics3DRubbleChurn(benchmark::State& state) {
  ql::Engine engine;
  auto& physics = engine.AddSystem(std::make_unique<ql::Physics3D>());
  std::vector<ql::Object*> tiles, pool;
  for (int i = 0; i < 12; ++i) {
    ql::Object& tile = ql::CreateCube(engine, "tile");
    tile.SetPosition({0, i * 0.2f, 0});
    tile.SetLocalScale({3, 0.2f, 3});
    tiles.push_back(&tile);
  }
  for (int i = 0; i < 6; ++i) {
    ql::Object& piece = ql::CreateCube(engine, "rubble");
    piece.Add<ql::Rigidbody3D>();
    piece.SetActive(false);
    pool.push_back(&piece);
  }
  constexpr int kEvery = 20, kLife = 100;
  std::vector<int> shownAt(pool.size(), -1);
  engine.RunFrame(0);
  int step = 0;
  auto churn = [&] {
    if (step % kEvery == 0) {
      const int cut = step / kEvery;
      ql::Object& top = *tiles.back();
      const float width = 1.5f + 0.25f * static_cast<float>(cut % 6);
      top.SetLocalScale({width, 0.2f, 3});
      const size_t k = static_cast<size_t>(cut) % pool.size();
      ql::Object& piece = *pool[k];
      piece.SetActive(true);
      piece.SetPosition({width / 2 + 0.3f, top.position().y + 0.1f, 0});
      piece.SetRotation(ql::Quat::Identity());
      piece.SetLocalScale({0.6f, 0.2f, 3});
      piece.Get<ql::Rigidbody3D>()->SetVelocity({0, 0, 0});
      piece.Get<ql::Rigidbody3D>()->SetAngularVelocity({0, 0, 0});
      shownAt[k] = step;
    }
    for (size_t k = 0; k < pool.size(); ++k)
      if (shownAt[k] >= 0 && step - shownAt[k] >= kLife) {
        pool[k]->SetActive(false);
        shownAt[k] = -1;
      }
    physics.StepPhysics(engine, kStep);
    ++step;
  };
  for (int i = 0; i < 1000; ++i) churn();  // every pool and cache at its size
  const long long allocationsBefore = ql::bench::Allocations();
  for (auto _ : state) churn();
  CountPerStep(state, allocationsBefore);
}
BENCHMARK(BM_Physics3DRubbleChurn);

}  // namespace

BENCHMARK_MAIN();
