// The classes as scene files reach them: made and filled through the class registry by name.
#include "physics2d_test_support.h"
#include "platform/data/class_registry.h"

namespace ql::test {
namespace {

Behaviour& AddByName(Object& o, std::string_view cls, const std::vector<std::pair<std::string, Value>>& fields) {
  RegisterPhysics2DClasses(ClassRegistry::Global());
  const ClassInfo* info = ClassRegistry::Global().Find(cls);
  EXPECT_NE(info, nullptr) << cls;
  std::unique_ptr<Behaviour> b = info->create();
  for (const auto& [name, value] : fields) {
    const FieldInfo* f = info->FindField(name);
    EXPECT_NE(f, nullptr) << cls << "." << name;
    if (f) f->set(b.get(), 0, value);
  }
  return o.Attach(std::move(b));
}

// A scene: a ball with a body falls through a trigger ring onto a wedge.
TEST_F(World2DTest, SceneBuiltThroughTheRegistryBehaves) {
  engine.BeginBuild();
  Object& wedge = engine.CreateObject("wedge");
  AddByName(wedge, "PolygonCollider2D", {{"offset", Vec2{0, -1}}});
  {
    const FieldInfo* points = ClassRegistry::Global().Find("PolygonCollider2D")->FindField("points");
    ASSERT_TRUE(points && points->isArray);
    Behaviour* p = wedge.components().back().get();
    const std::vector<Vec2> corners{{-3, 0}, {3, 0}, {3, 0.5f}, {-3, 0.5f}};
    points->resize(p, corners.size());
    for (size_t i = 0; i < corners.size(); ++i) points->set(p, i, corners[i]);
  }
  Object& ring = engine.CreateObject("ring");
  ring.SetPosition({0, 2, 0});
  AddByName(ring, "BoxCollider2D", {{"size", Vec2{2, 0.5f}}, {"isTrigger", true}});
  Object& ball = engine.CreateObject("ball");
  ball.SetPosition({0, 4, 0});
  AddByName(ball, "CircleCollider2D", {{"radius", 0.25f}});
  AddByName(ball, "Rigidbody2D",
            {{"mass", 3.0f}, {"gravityScale", 2.0f}, {"fixedRotation", true}, {"isKinematic", false}});
  ball.Add<ContactCounter>();
  engine.EndBuild();

  Run(0.5f);
  EXPECT_NEAR(ball.Get<Rigidbody2D>()->velocity().y, -2 * 9.81f * 0.5f, 0.05f);
  Run(2.0f);
  EXPECT_EQ(Counter(ball).triggers, 1);
  EXPECT_EQ(Counter(ball).collisions, 1);
  EXPECT_NEAR(ball.position().y, -0.5f + 0.25f, 0.03f);  // on the wedge's top, offset down by 1
}

}  // namespace
}  // namespace ql::test
