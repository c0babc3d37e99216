/*
 * Reaches a Gadget's fields and operations through the registry by name, as data files and delayed
 * calls do, and checks the effect on the object itself.
 */
#include <gtest/gtest.h>

#include "fixture_classes.h"
#include "platform/core/core.h"

namespace ql::test {
namespace {

TEST(Registry, OperationsAndFieldsAreReachableByName) {
  ClassRegistry& reg = FixtureRegistry();
  const ClassInfo* info = reg.Find("Gadget");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(reg.Find(typeid(Gadget)), info);
  Engine e;
  Gadget& g = e.CreateObject("g").Add<Gadget>();
  EXPECT_TRUE(g.CallOperation("Bump"));
  EXPECT_FALSE(g.CallOperation("bump")) << "names are case-sensitive";
  EXPECT_EQ(g.count, 1);
  const FieldInfo* speed = info->FindField("speed");
  ASSERT_NE(speed, nullptr);
  speed->set(&g, 0, Value{int32_t{4}});  // an integer is a fine float
  EXPECT_EQ(std::get<float>(speed->get(&g, 0)), 4.0f);
  const FieldInfo* total = info->FindField("total");
  ASSERT_TRUE(total && total->classWide);
  // A class-wide field belongs to no object, so null is passed for it. The 9 stays for later tests
  // in the process.
  total->set(nullptr, 0, Value{int32_t{9}});
  EXPECT_EQ(Gadget::total, 9);
}

TEST(Registry, DelayedCallsGoThroughTheRegistry) {
  FixtureRegistry();
  Engine e;
  Gadget& g = e.CreateObject("g").Add<Gadget>();
  g.Invoke("Bump", 0.05f);
  // Three frames of 1/60 second add up to the delay of 0.05, and the call must come once.
  for (int i = 0; i < 3; ++i) e.RunFrame(1.0f / 60);
  EXPECT_EQ(g.count, 1);
}

}  // namespace
}  // namespace ql::test
