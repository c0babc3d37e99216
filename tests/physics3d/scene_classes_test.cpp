// The classes as scene files reach them: made and filled through the class registry by name.
#include "physics3d_test_support.h"
#include "platform/data/class_registry.h"

namespace ql::test {
namespace {

void AddByName(Object& o, std::string_view cls, const std::vector<std::pair<std::string, Value>>& fields) {
  RegisterPhysics3DClasses(ClassRegistry::Global());
  const ClassInfo* info = ClassRegistry::Global().Find(cls);
  ASSERT_NE(info, nullptr) << cls;
  std::unique_ptr<Behaviour> b = info->create();
  for (const auto& [name, value] : fields) {
    const FieldInfo* f = info->FindField(name);
    ASSERT_NE(f, nullptr) << cls << "." << name;
    f->set(b.get(), 0, value);
  }
  o.Attach(std::move(b));
}

// A heavy ball falls through a trigger onto a box whose centre and size are scaled by its
// object; a ray finds the box's scaled top.
TEST_F(World3DTest, SceneBuiltThroughTheRegistryBehaves) {
  engine.BeginBuild();
  Object& ground = engine.CreateObject("ground");
  ground.SetLocalScale({4, 2, 4});
  AddByName(ground, "BoxCollider3D", {{"size", Vec3{1, 0.5f, 1}}, {"center", Vec3{0, -0.25f, 0}}});
  Object& gate = engine.CreateObject("gate");
  gate.SetPosition({0, 2, 0});
  AddByName(gate, "SphereCollider3D", {{"radius", 0.75f}, {"isTrigger", true}});
  gate.Add<TriggerCounter3D>();
  Object& ball = engine.CreateObject("ball");
  ball.SetPosition({0, 4, 0});
  AddByName(ball, "SphereCollider3D", {{"radius", 0.25f}});
  AddByName(ball, "Rigidbody3D", {{"mass", 5.0f}, {"isKinematic", false}});
  engine.EndBuild();

  RayHit hit;
  ASSERT_TRUE(physics->Raycast({1.5f, 5, 1.5f}, {0, -1, 0}, 10, &hit));
  EXPECT_EQ(hit.object, &ground);
  EXPECT_NEAR(hit.distance, 5, 0.05f);  // top at y = 2 * (-0.25 + 0.25) = 0
  EXPECT_FALSE(physics->Raycast({2.2f, 5, 0}, {0, -1, 0}, 10, &hit));

  Run(3.0f);
  EXPECT_EQ(Counter(gate).others, std::vector<std::string>{"ball"});
  EXPECT_NEAR(ball.position().y, 0.25f, 0.05f);
}

}  // namespace
}  // namespace ql::test
