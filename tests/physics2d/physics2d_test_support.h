// A small world for the 2D tests: the real engine with Physics2D, and a behaviour that counts
// the contacts its object hears of.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics2d/physics2d.h"
#include "platform/physics2d/world2d.h"  // to count the Box2D bodies left

namespace ql::test {

constexpr float kFrame = 1.0f / 60;

class ContactCounter : public BehaviourOf<ContactCounter> {
 public:
  int triggers = 0;
  int collisions = 0;
  std::vector<std::string> others;  // names of the other objects, in order
  std::function<void(ContactCounter&, const Contact2D&)> onContact;

  void OnTriggerEnter2D(const Contact2D& c) override {
    ++triggers;
    Heard(c);
  }
  void OnCollisionEnter2D(const Contact2D& c) override {
    ++collisions;
    Heard(c);
  }

 private:
  void Heard(const Contact2D& c) {
    EXPECT_NE(c.other, nullptr);
    EXPECT_NE(c.otherCollider, nullptr);
    if (c.other) others.push_back(c.other->name());
    if (onContact) onContact(*this, c);
  }
};

class World2DTest : public ::testing::Test {
 protected:
  World2DTest() { physics = &engine.AddSystem(std::make_unique<Physics2D>()); }

  void Run(float seconds, float dt = kFrame) {
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) engine.RunFrame(dt);
  }

  Object& Box(const std::string& name, Vec2 at, Vec2 size, bool trigger = false) {
    Object& o = engine.CreateObject(name);
    o.SetPosition({at.x, at.y, 0});
    auto& c = o.Add<BoxCollider2D>();
    c.size = size;
    c.isTrigger = trigger;
    o.Add<ContactCounter>();
    return o;
  }

  Object& Ball(const std::string& name, Vec2 at, float radius, bool trigger = false) {
    Object& o = engine.CreateObject(name);
    o.SetPosition({at.x, at.y, 0});
    auto& c = o.Add<CircleCollider2D>();
    c.radius = radius;
    c.isTrigger = trigger;
    o.Add<ContactCounter>();
    return o;
  }

  // Box and Ball come with a counter; other objects get one here, before they run.
  static ContactCounter& Counter(Object& o) {
    if (auto* c = o.Get<ContactCounter>()) return *c;
    return o.Add<ContactCounter>();
  }

  Engine engine;
  Physics2D* physics = nullptr;
};

}  // namespace ql::test
