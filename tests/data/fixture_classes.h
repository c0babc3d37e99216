/*
 * Supplies the component classes that the data tests name in their JSON, and the registry that
 * finds them by those names. Gadget carries fields of many types, one class-wide value and one
 * operation, so a single class exercises most conversions; Plain has nothing to set.
 */
#pragma once

#include "platform/data/class_registry.h"

namespace ql::test {

class Gadget : public BehaviourOf<Gadget> {
 public:
  int32_t count = 0;
  float speed = 1;
  bool on = false;
  std::string label;
  Vec2 offset;
  Vec3 where;
  Color tint;
  ObjectRef target;
  TemplateRef spawn;
  Ref<Gadget> peer;
  std::vector<float> times;
  std::vector<ObjectRef> lanes;
  // Stays at -1 until OnCreate copies count, which shows whether the fields were filled in before
  // that call.
  int createdWithCount = -1;
  static int32_t total;
  void OnCreate() override { createdWithCount = count; }
  void Bump() { ++count; }
  static void Describe(ClassBuilder<Gadget>& c) {
    // Range applies to the field named just before it, here speed.
    c.Field("count", &Gadget::count)
        .Field("speed", &Gadget::speed)
        .Range(0, 100)
        .Field("on", &Gadget::on)
        .Field("label", &Gadget::label)
        .Field("offset", &Gadget::offset)
        .Field("where", &Gadget::where)
        .Field("tint", &Gadget::tint)
        .Field("target", &Gadget::target)
        .Field("spawn", &Gadget::spawn)
        .Field("peer", &Gadget::peer)
        .Field("times", &Gadget::times)
        .Field("lanes", &Gadget::lanes)
        .Static("total", &Gadget::total)
        .Op<&Gadget::Bump>("Bump");
  }
};
inline int32_t Gadget::total = 0;

class Plain : public BehaviourOf<Plain> {
 public:
  static void Describe(ClassBuilder<Plain>&) {}
};

// Tests call this again and again in one process, so adding a class under a name it already has
// must be harmless.
inline ClassRegistry& FixtureRegistry() {
  ClassRegistry& r = ClassRegistry::Global();
  r.Add<Gadget>("Gadget");
  r.Add<Plain>("Plain");
  return r;
}

}  // namespace ql::test
