// The software-rendered picture: a 540 x 1170 phone screen with 200 sprites of every shape,
// 30 lit cubes and 20 labels, drawn headless. Goal: a frame under 4 ms; no text re-rendered
// and no allocation in a steady frame. Then the visibility pass alone, on a 2D game's sprites.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "platform/core/core.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace {

using namespace ql;

struct Fixture {
  Screen screen{540, 1170};
  HeadlessTarget target{540, 1170};
  Engine engine;
  Renderer* renderer;
  std::vector<Label*> labels;

  Fixture() {
    renderer = &engine.AddSystem(std::make_unique<Renderer>(screen));
    renderer->SetTarget(target.renderer());
    Object& cam = engine.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.SetPosition({0, 0, -10});
    cam.Add<Camera>().size = 10;
    Random& rnd = engine.random();
    const char* shapes[] = {"circle", "box", "roundedbox", "polygon", "capsule", "ring"};
    // The view is 9.2 x 20 units; everything lands inside it.
    for (int i = 0; i < 200; ++i) {
      Object& o = engine.CreateObject("Sprite");
      o.SetPosition({rnd.Range(-4.0f, 4.0f), rnd.Range(-9.0f, 9.0f), 0});
      o.SetEulerAngles({0, 0, rnd.Range(0.0f, 360.0f)});
      auto& s = o.Add<SpriteRenderer>();
      s.SetShape(shapes[i % 6]);
      s.SetSize({rnd.Range(0.4f, 1.6f), rnd.Range(0.4f, 1.6f)});
      s.color = {rnd.Unit(), rnd.Unit(), rnd.Unit(), 1};
      s.sortingOrder = i % 3;
      if (s.shape() == "polygon") s.SetPoints({{-0.5f, -0.5f}, {0.5f, -0.4f}, {0.2f, 0}, {0.5f, 0.5f}, {-0.4f, 0.3f}});
    }
    for (int i = 0; i < 30; ++i) {
      Object& o = engine.CreateObject("Cube");
      o.SetPosition({-3.5f + static_cast<float>(i % 5) * 1.75f, -7.5f + static_cast<float>(i / 5) * 3.0f, 0});
      o.SetEulerAngles({-25, 35 + static_cast<float>(i) * 7, 0});
      o.SetLocalScale({1.1f, 1.1f, 1.1f});
      AddCubeMesh(o, {rnd.Unit(), rnd.Unit(), rnd.Unit(), 1});
    }
    Object& canvas = engine.CreateObject("Canvas");
    canvas.Add<Canvas>();
    for (int i = 0; i < 20; ++i) {
      Object& o = engine.CreateObject("Label", &canvas);
      auto& r = o.Add<UiRect>();
      r.anchorMin = r.anchorMax = {i % 2 ? 0.75f : 0.25f, 0.05f + 0.09f * static_cast<float>(i / 2)};
      r.sizeDelta = {480, 90};
      auto& l = o.Add<Label>();
      l.text = "Score " + std::to_string(i * 1234);
      l.fontSize = 56;
      l.bold = i % 4 == 0;
      labels.push_back(&l);
    }
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60);
  }
};

void Report(benchmark::State& state, long long allocsBefore, uint64_t rasterBefore, const Renderer& r,
            bool drew = true) {
  double n = static_cast<double>(state.iterations());
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(bench::Allocations() - allocsBefore) / n);
  state.counters["rasterized/iter"] =
      benchmark::Counter(static_cast<double>(r.textRasterizations() - rasterBefore) / n);
  if (!drew) return;
  state.counters["triangles"] = r.lastPicture().triangles;
  state.counters["drawCalls"] = r.lastPicture().drawCalls;
}

// The whole frame: visibility, the world, the canvas, through the software renderer.
void BM_SoftwareFrame(benchmark::State& state) {
  Fixture f;
  long long allocs = bench::Allocations();
  uint64_t raster = f.renderer->textRasterizations();
  for (auto _ : state) f.engine.RunFrame(1.0f / 60);
  Report(state, allocs, raster, *f.renderer);
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

// Where the time goes: one part of the scene at a time (0 the background alone, 1 sprites,
// 2 cubes, 3 labels), each over the cleared background.
void BM_SoftwareFramePart(benchmark::State& state) {
  Fixture f;
  int part = static_cast<int>(state.range(0));
  std::vector<RenderComponent*> all = f.renderer->renderers();
  for (RenderComponent* r : all)
    r->SetEnabled((part == 1 && r->kind() == RenderComponent::Kind::Sprite) ||
                  (part == 2 && r->kind() == RenderComponent::Kind::Mesh));
  f.engine.FindByName("Canvas")->SetActive(part == 3);
  f.engine.RunFrame(1.0f / 60);
  long long allocs = bench::Allocations();
  uint64_t raster = f.renderer->textRasterizations();
  for (auto _ : state) f.engine.RunFrame(1.0f / 60);
  Report(state, allocs, raster, *f.renderer);
}
BENCHMARK(BM_SoftwareFramePart)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The same scene with the picture off, as the headless host runs soak tests: visibility only.
void BM_FrameWithoutPicture(benchmark::State& state) {
  Fixture f;
  f.renderer->drawEveryFrame = false;
  long long allocs = bench::Allocations();
  uint64_t raster = f.renderer->textRasterizations();
  for (auto _ : state) f.engine.RunFrame(1.0f / 60);
  Report(state, allocs, raster, *f.renderer, false);
}
BENCHMARK(BM_FrameWithoutPicture)->Unit(benchmark::kMicrosecond);

// Game code setting every label's text to what it already shows, every frame.
void BM_FrameSettingUnchangedText(benchmark::State& state) {
  Fixture f;
  std::vector<std::string> texts;
  for (Label* l : f.labels) texts.push_back(l->text);
  long long allocs = bench::Allocations();
  uint64_t raster = f.renderer->textRasterizations();
  for (auto _ : state) {
    for (size_t i = 0; i < f.labels.size(); ++i) f.labels[i]->SetText(texts[i]);
    f.engine.RunFrame(1.0f / 60);
  }
  Report(state, allocs, raster, *f.renderer);
}
BENCHMARK(BM_FrameSettingUnchangedText)->Unit(benchmark::kMillisecond);

// For contrast: one label's text changes every frame.
void BM_FrameWithOneChangingLabel(benchmark::State& state) {
  Fixture f;
  long long allocs = bench::Allocations();
  uint64_t raster = f.renderer->textRasterizations();
  int n = 0;
  std::string text;
  for (auto _ : state) {
    text = "Score " + std::to_string(++n);
    f.labels[0]->SetText(text);
    f.engine.RunFrame(1.0f / 60);
  }
  Report(state, allocs, raster, *f.renderer);
}
BENCHMARK(BM_FrameWithOneChangingLabel)->Unit(benchmark::kMillisecond);

// The visibility pass of a 2D game's frame: 64 flat sprites, half of them the children of one
// strip (road markings); the argument says which move each pass: 0 none, 1 the strip (32
// children), 2 the strip and the 32 others. Reported a pass; no allocation.
void BM_VisibilityPass(benchmark::State& state) {
  Screen screen{1080, 2340};
  Engine engine;
  Renderer& renderer = engine.AddSystem(std::make_unique<Renderer>(screen));
  renderer.drawEveryFrame = false;
  Object& cam = engine.CreateObject("Camera");
  cam.SetTag("MainCamera");
  cam.SetPosition({0, 0, -10});
  cam.Add<Camera>().size = 5;
  Object& strip = engine.CreateObject("Strip");
  std::vector<Object*> loose;
  for (int i = 0; i < 64; ++i) {
    Object& o = engine.CreateObject("Sprite", i % 2 ? &strip : nullptr);
    o.SetLocalPosition({static_cast<float>(i % 8) - 3.5f, static_cast<float>(i / 8) * 1.5f - 6, 0});
    o.Add<SpriteRenderer>().SetSize({0.3f, 0.6f});
    if (i % 2 == 0) loose.push_back(&o);
  }
  engine.RunFrame(1.0f / 60);
  const int64_t moving = state.range(0);
  long long allocs = bench::Allocations();
  float t = 0;
  for (auto _ : state) {
    t += 0.01f;
    if (moving >= 1) strip.SetLocalPosition({0, -t, 0});
    if (moving >= 2)
      for (Object* o : loose) o->Translate({0, 0.001f, 0});
    renderer.UpdateVisibility(engine);
  }
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(bench::Allocations() - allocs) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_VisibilityPass)->DenseRange(0, 2)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
