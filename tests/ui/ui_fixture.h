// A small UI scene: an engine with Input and a UiSystem on a 540 x 960 screen (half the reference
// size, so the canvas scale is 0.5), and helpers to place controls and tap.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/core.h"
#include "platform/data/class_registry.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"

namespace ql::test {

// A behaviour with operations that buttons and sliders can be bound to.
class Tally : public BehaviourOf<Tally> {
 public:
  int hits = 0, changes = 0;
  void Hit() { ++hits; }
  void Changed() { ++changes; }
  static void Describe(ClassBuilder<Tally>& c) { c.Op<&Tally::Hit>("Hit").Op<&Tally::Changed>("Changed"); }
};

struct UiFixture : ::testing::Test {
  Engine engine;
  Screen screen{540, 960};
  Input* input = nullptr;
  UiSystem* ui = nullptr;
  Object* canvas = nullptr;

  UiFixture() {
    RegisterUiClasses(ClassRegistry::Global());
    ClassRegistry::Global().Add<Tally>("Tally");
    input = &engine.AddSystem(std::make_unique<Input>());
    ui = &engine.AddSystem(std::make_unique<UiSystem>(screen));
    canvas = &engine.CreateObject("Canvas");
    canvas->Add<Canvas>();
  }

  // An object under `parent` whose rect is `size` reference pixels centred at `centre`, measured
  // from the parent's centre.
  Object& Place(const std::string& name, Vec2 centre, Vec2 size, Object* parent = nullptr) {
    Object& o = engine.CreateObject(name, parent ? parent : canvas);
    auto& r = o.Add<UiRect>();
    r.anchoredPosition = centre;
    r.sizeDelta = size;
    return o;
  }
  Button& PlaceButton(const std::string& name, Vec2 centre, Vec2 size, Object* parent = nullptr) {
    Object& o = Place(name, centre, size, parent);
    o.Add<Image>();
    return o.Add<Button>();
  }
  // Screen pixels of a point given in reference pixels from the screen centre.
  Vec2 Pixel(Vec2 fromCentre) const { return {270 + fromCentre.x * 0.5f, 480 + fromCentre.y * 0.5f}; }

  void Frame() { engine.RunFrame(1.0f / 60); }
  void Down(Vec2 p) {
    input->QueueDown(p);
    Frame();
  }
  void Up(Vec2 p) {
    input->QueueUp(p);
    Frame();
  }
  void Tap(Vec2 p) {
    Down(p);
    Up(p);
  }
};

}  // namespace ql::test
