// A small world for the 3D tests: the real engine with Physics3D, and a behaviour that counts
// the trigger enters its object hears of.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics3d/physics3d.h"
#include "platform/physics3d/world3d.h"  // to count what is left in the Bullet world

namespace ql::test {

constexpr float kFrame = 1.0f / 60;

class TriggerCounter3D : public BehaviourOf<TriggerCounter3D> {
 public:
  int enters = 0;
  std::vector<std::string> others;
  std::function<void(TriggerCounter3D&, const Contact3D&)> onEnter;

  void OnTriggerEnter3D(const Contact3D& c) override {
    ++enters;
    EXPECT_NE(c.other, nullptr);
    if (c.other) others.push_back(c.other->name());
    if (onEnter) onEnter(*this, c);
  }
};

class World3DTest : public ::testing::Test {
 protected:
  World3DTest() { physics = &engine.AddSystem(std::make_unique<Physics3D>()); }

  void Run(float seconds, float dt = kFrame) {
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) engine.RunFrame(dt);
  }

  Object& Box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
    Object& o = engine.CreateObject(name);
    o.SetPosition(at);
    auto& c = o.Add<BoxCollider3D>();
    c.size = size;
    c.isTrigger = trigger;
    o.Add<TriggerCounter3D>();
    return o;
  }

  Object& Sphere(const std::string& name, Vec3 at, float radius, bool trigger = false) {
    Object& o = engine.CreateObject(name);
    o.SetPosition(at);
    auto& c = o.Add<SphereCollider3D>();
    c.radius = radius;
    c.isTrigger = trigger;
    o.Add<TriggerCounter3D>();
    return o;
  }

  static TriggerCounter3D& Counter(Object& o) { return *o.Get<TriggerCounter3D>(); }

  size_t BulletObjects() { return static_cast<size_t>(physics->world().bullet().getNumCollisionObjects()); }

  Engine engine;
  Physics3D* physics = nullptr;
};

}  // namespace ql::test
