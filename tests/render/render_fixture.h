// A headless picture: a 200 x 400 screen drawn into an off-screen target by the Renderer, with an
// orthographic camera at z = -10 showing 5 units above and below the centre (40 pixels a unit).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace ql::test {

inline bool IsRed(Color8 c) { return c.r > 200 && c.g < 60 && c.b < 60; }

struct RenderFixture : ::testing::Test {
  static constexpr int kWidth = 200, kHeight = 400;
  Screen screen{kWidth, kHeight};
  HeadlessTarget target{kWidth, kHeight};  // before the engine, so it outlives the renderer
  Engine engine;
  Renderer* renderer = nullptr;
  Camera* camera = nullptr;
  const Color8 background{20, 20, 40, 255};

  RenderFixture() {
    RegisterRenderClasses(ClassRegistry::Global());
    RegisterUiClasses(ClassRegistry::Global());
    renderer = &engine.AddSystem(std::make_unique<Renderer>(screen));
    renderer->SetTarget(target.renderer());
    Object& cam = engine.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.SetPosition({0, 0, -10});
    camera = &cam.Add<Camera>();
    camera->backgroundColor = {20 / 255.0f, 20 / 255.0f, 40 / 255.0f, 1};
  }

  SpriteRenderer& AddSprite(const std::string& shape, Vec3 at, Color color, Vec2 size = {1, 1}) {
    Object& o = engine.CreateObject(shape);
    o.SetPosition(at);
    auto& s = o.Add<SpriteRenderer>();
    s.SetShape(shape);
    s.SetSize(size);
    s.color = color;
    return s;
  }

  void Frame() { engine.RunFrame(1.0f / 60); }
  Color8 At(Vec2 p) const { return target.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // The pixel where the main camera puts a world point.
  Color8 AtWorld(Vec3 world) const {
    Vec3 p = camera->WorldToScreenPoint(world);
    return At({p.x, p.y});
  }
  int CountNotBackground(Rect r) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
        if (!(target.Pixel(x, y) == background)) ++n;
    return n;
  }
};

}  // namespace ql::test
