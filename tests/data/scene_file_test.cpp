#include <gtest/gtest.h>

#include "fixture_classes.h"
#include "platform/data/scene_file.h"

namespace ql::test {
namespace {

const char* kGood = R"({
  "objects": [
    {"name": "Root", "tag": "Player", "position": [1, 2], "rotation": [0, 0, 90], "scale": 2,
     "components": [{"class": "Gadget", "count": 3, "speed": 2, "on": true, "label": "hi",
                     "offset": [1, 2], "where": [1, 2, 3], "tint": "#FF000080",
                     "target": "Root/Child", "peer": "Other", "times": [0.5, 1],
                     "lanes": ["Root", "Other"]}],
     "children": [{"name": "Child", "active": false}]},
    {"name": "Other", "components": [{"class": "Gadget"}, {"class": "Plain"}]}
  ]
})";

TEST(SceneFile, AGoodFileBuildsEveryFieldAndReference) {
  ClassRegistry& reg = FixtureRegistry();
  std::string error;
  auto file = ParseSceneFile("good.json", kGood, reg, &error);
  ASSERT_TRUE(file) << error;
  Engine e;
  BuildScene(e, *file);
  Object* root = e.FindByName("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(root->localScale(), (Vec3{2, 2, 2}));
  EXPECT_NEAR(root->eulerAngles().z, 90, 1e-3);
  Gadget* g = root->Get<Gadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->createdWithCount, 3) << "fields are set before OnCreate";
  EXPECT_EQ(g->speed, 2.0f);
  EXPECT_TRUE(g->on);
  EXPECT_EQ(g->label, "hi");
  EXPECT_EQ(g->offset, (Vec2{1, 2}));
  EXPECT_EQ(g->where, (Vec3{1, 2, 3}));
  EXPECT_NEAR(g->tint.a, 128 / 255.0, 1e-6);
  ASSERT_NE(g->target.get(), nullptr);
  EXPECT_EQ(g->target->name(), "Child");
  EXPECT_FALSE(g->target->activeSelf());
  Object* other = e.FindByName("Other");
  EXPECT_EQ(g->peer.get(), other->Get<Gadget>());
  EXPECT_EQ(g->times, (std::vector<float>{0.5f, 1.0f}));
  ASSERT_EQ(g->lanes.size(), 2u);
  EXPECT_EQ(g->lanes[1].get(), other);
}

struct BadCase {
  const char* what;
  const char* text;
  const char* message;  // the whole line must contain this
};

class SceneFileRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(SceneFileRefuses, WithOneLineNamingFileObjectAndField) {
  const BadCase& c = GetParam();
  std::string error;
  auto file = ParseSceneFile("bad.json", c.text, FixtureRegistry(), &error);
  EXPECT_FALSE(file);
  EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_EQ(error.rfind("bad.json", 0), 0u) << error;
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, SceneFileRefuses,
    ::testing::Values(
        BadCase{"syntax", "{\n  \"objects\": [\n    {\"name\": \"A\",,}\n  ]\n}", "syntax error at line 3"},
        BadCase{"unknown class", R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
                "object \"A\": unknown class \"Nope\""},
        BadCase{"unknown field", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "Gadget", "colour": 1}]}]}]})",
                "object \"A/B\": field \"Gadget.colour\": unknown field"},
        BadCase{"wrong type", R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "count": 1.5}]}]})",
                "field \"Gadget.count\": expected an integer"},
        BadCase{"wrong array element", R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "times": [1, "x"]}]}]})",
                "field \"Gadget.times[1]\": expected a number"},
        BadCase{"dangling reference", R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "target": "A/Missing"}]}]})",
                "field \"Gadget.target\": no object \"A/Missing\""},
        BadCase{"component missing on target", R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "peer": "B"}]}, {"name": "B"}]})",
                "object \"B\" has no Gadget"},
        BadCase{"class-wide field", R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "total": 1}]}]})",
                "class-wide"},
        BadCase{"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})", "field \"colour\": unknown object key"},
        BadCase{"nameless object", R"({"objects": [{"tag": "x"}]})", "needs a non-empty \"name\""}));

TEST(SceneFile, TemplatesNamedByFieldsAreListed) {
  std::string error;
  auto file = ParseSceneFile(
      "t.json", R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "spawn": "block"}]}]})",
      FixtureRegistry(), &error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->templates, (std::vector<std::string>{"block"}));
}

}  // namespace
}  // namespace ql::test
