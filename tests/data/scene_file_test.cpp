/*
 * Feeds scene and template texts to the parser and checks either the objects built from them or
 * the one line of error they give. Parsing and building are separate steps: ParseSceneFile checks
 * the text and returns a description, and only BuildScene puts objects into an Engine. Refusals
 * cover wrong contents, limits on depth, number of objects and bytes, and paths that are not
 * regular files, which go through ReadSceneFile. The last test loads one scene twice to show that
 * components are rebuilt in the storage of the old ones without keeping their values.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "fixture_classes.h"
#include "platform/core/data_file.h"
#include "platform/data/scene_file.h"

namespace ql::test {
namespace {

// Uses the short forms on purpose: a position of two numbers leaves z at 0, and a single scale
// stands for all three axes. Root refers to Other, which comes later in the file, so references
// cannot be resolved while objects are still being read in order.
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
  // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(g->tint.a, 128 / 255.0, 1e-6);
  ASSERT_NE(g->target.get(), nullptr);
  EXPECT_EQ(g->target->name(), "Child");
  // The child is inactive, and a reference by path must find it all the same.
  EXPECT_FALSE(g->target->activeSelf());
  Object* other = e.FindByName("Other");
  // The file names only the object; the field's type decides that its Gadget is what the reference
  // points to.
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

// Runs once for each BadCase listed below. The line must start with the file's name and hold no
// line break, whatever the fault is.
TEST_P(SceneFileRefuses, WithOneLineNamingFileObjectAndField) {
  const BadCase& c = GetParam();
  std::string error;
  auto file = ParseSceneFile("bad.json", c.text, FixtureRegistry(), &error);
  EXPECT_FALSE(file);
  EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_EQ(error.rfind("bad.json", 0), 0u) << error;
}

// Faults deeper in the tree carry the path of the object, as in "A/B". Numbers fail at different
// limits: 1e400 does not fit a double, 1e39 fits a double but not a float, and 100.5 fits both but
// not the range of speed. Where the message quotes such a number, it must show it as written in
// the file, since the converted value is lost.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, SceneFileRefuses,
    ::testing::Values(
        BadCase{"syntax", "{\n  \"objects\": [\n    {\"name\": \"A\",,}\n  ]\n}", "syntax error at line 3"},
        BadCase{"unknown class", R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
                "object \"A\": unknown class \"Nope\""},
        BadCase{
            "unknown field",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "Gadget", "colour": 1}]}]}]})",
            "object \"A/B\": field \"Gadget.colour\": unknown field"},
        BadCase{"wrong type", R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "count": 1.5}]}]})",
                "field \"Gadget.count\": expected an integer"},
        BadCase{"wrong array element",
                R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "times": [1, "x"]}]}]})",
                "field \"Gadget.times[1]\": expected a number"},
        BadCase{"dangling reference",
                R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "target": "A/Missing"}]}]})",
                "field \"Gadget.target\": no object \"A/Missing\""},
        BadCase{"component missing on target",
                R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "peer": "B"}]}, {"name": "B"}]})",
                "object \"B\" has no Gadget"},
        BadCase{"class-wide field", R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "total": 1}]}]})",
                "class-wide"},
        BadCase{"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
                "field \"colour\": unknown object key"},
        BadCase{"nameless object", R"({"objects": [{"tag": "x"}]})", "needs a non-empty \"name\""},
        // Numbers beyond a double, a float or the field's range.
        BadCase{
            "beyond a double",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "Gadget", "speed": 1e400}]}]}]})",
            "bad.json: object \"A/B\": field \"Gadget.speed\": number out of range: 1e400"},
        BadCase{"two beyond a double", R"({"objects": [{"name": "A", "position": [-1e400, 0], "scale": 1e999}]})",
                "bad.json: object \"A\": field \"position\": number out of range: -1e400"},
        BadCase{"an integer beyond a double",
                R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "count": 1E+400}]}]})",
                "field \"Gadget.count\": integer out of range: 1E+400"},
        BadCase{"an integer beyond int64",
                R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "count": 18446744073709551615}]}]})",
                "field \"Gadget.count\": integer out of range: 18446744073709551615"},
        BadCase{"a vector beyond a float",
                R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "where": [1e39, 0]}]}]})",
                "field \"Gadget.where\": number out of range"},
        BadCase{"a colour beyond a float",
                R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "tint": [1, 1, -1e300]}]}]})",
                "field \"Gadget.tint\": number out of range"},
        BadCase{"beyond the field's range",
                R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "speed": 100.5}]}]})",
                "field \"Gadget.speed\": number out of range [0, 100]: 100.5"},
        BadCase{"a position too far", R"({"objects": [{"name": "A", "position": [1e39, 1]}]})",
                "object \"A\": field \"position\": number out of range [-100000, 100000]"},
        BadCase{"a scale too large", R"({"objects": [{"name": "A", "scale": -1e38}]})",
                "object \"A\": field \"scale\": number out of range [-10000, 10000]"},
        BadCase{"a rotation too large", R"({"objects": [{"name": "A", "rotation": 1e30}]})",
                "object \"A\": field \"rotation\": number out of range"},
        BadCase{"a rotation not a number", R"({"objects": [{"name": "A", "rotation": "x"}]})",
                "object \"A\": field \"rotation\": expected a number"}));

// Wraps the leaf in depth objects, each the only child of the one around it, so a leaf that is an
// object makes depth + 1 levels. An empty leaf leaves the innermost list of children empty.
std::string Nested(int depth, const std::string& leaf) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  text += leaf;
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

TEST(SceneFile, DeepNestingIsRefusedWithOneLine) {
  struct Case {
    std::string text;
    const char* message;
  };
  // The first two rows stand on either side of the limit: 31 wrappers and a leaf are 32 levels,
  // one more is 33. Each object opens two JSON levels, a brace and a list, so 33 objects reach
  // only 67 and the scene's own limit answers. With 20000 wrappers the JSON limit of 100 is met
  // first.
  const Case cases[] = {
      {Nested(kMaxSceneDepth - 1, R"({"name": "Leaf"})"), nullptr},
      {Nested(kMaxSceneDepth, R"({"name": "Leaf"})"), "objects nested deeper than 32 levels"},
      {Nested(20000, ""), "bad.json: nested deeper than 100 levels at line 1, column"},
      {R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "label": )" + std::string(100000, '[') +
           std::string(100000, ']') + "}]}]}",
       "nested deeper than 100 levels"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto file = ParseSceneFile("bad.json", c.text, FixtureRegistry(), &error);
    if (!c.message) {
      ASSERT_TRUE(file) << error;
      // The nested objects are counted in one flat list, so a chain of 32 levels gives 32 entries.
      EXPECT_EQ(file->objects.size(), static_cast<size_t>(kMaxSceneDepth));
      continue;
    }
    EXPECT_FALSE(file);
    EXPECT_NE(error.find(c.message), std::string::npos) << error.substr(0, 300);
  }
}

// Puts the given number of objects side by side without children, so that only the count can be
// refused and never the depth.
std::string Flat(size_t objects) {
  std::string text = R"({"objects": [)";
  for (size_t i = 0; i < objects; ++i) text += (i ? ", " : "") + std::string(R"({"name": "N"})");
  return text + "]}";
}

// Makes one object more than the number of children asked for, as the template's root counts too.
std::string Template(size_t children) {
  std::string text = R"({"object": {"name": "T", "children": [)";
  for (size_t i = 0; i < children; ++i) text += (i ? ", " : "") + std::string(R"({"name": "C"})");
  return text + "]}}";
}

TEST(SceneFile, MoreObjectsOrBytesThanAnyRealFileIsRefused) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;  // null: it reads
  };
  // A template with 9999 children holds 10000 objects and still reads; one more child is refused.
  // The last row is a valid scene padded with spaces, which JSON ignores, to 4194305 bytes, so
  // nothing but its size can be at fault.
  const Case cases[] = {
      {"a scene at the object limit", Flat(kMaxSceneObjects), nullptr},
      {"a scene beyond it", Flat(kMaxSceneObjects + 1), "bad.json: more than 10000 objects in one file"},
      {"a template at it", Template(kMaxSceneObjects - 1), nullptr},
      {"a template beyond it, in children", Template(kMaxSceneObjects),
       "bad.json: more than 10000 objects in one file"},
      {"a file of 4 MB and a byte", Flat(1) + std::string(kMaxDataFileBytes + 1 - Flat(1).size(), ' '),
       "bad.json: larger than 4 MB (4194305 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto file = ParseSceneFile("bad.json", c.text, FixtureRegistry(), &error);
    if (!c.message) {
      EXPECT_TRUE(file) << error;
      continue;
    }
    EXPECT_FALSE(file);
    // The whole message is compared here, not just a part of it.
    EXPECT_EQ(error, c.message);
  }
}

TEST(SceneFile, APipeOrADeviceInPlaceOfAFileIsRefusedUnread) {
  // The six X must end the string, because mkdtemp writes the name it chose over them in place.
  std::string dir = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/ql-scene-XXXXXX";
  ASSERT_TRUE(mkdtemp(dir.data()));
  // Nothing ever writes to this pipe, so a plain open for reading would wait without end. It has
  // to be recognised by its type before it is opened that way.
  ASSERT_EQ(mkfifo((dir + "/pipe.json").c_str(), 0600), 0);
  // The link leads to a source that never runs out of bytes. The error must speak of a device, so
  // the check looks at what the link points to and not at the link.
  std::filesystem::create_symlink("/dev/zero", dir + "/zero.json");
  alarm(10);  // a read that blocks or never ends fails the run instead of holding it
  std::string error;
  EXPECT_FALSE(ReadSceneFile(dir + "/pipe.json", FixtureRegistry(), &error));
  EXPECT_EQ(error, dir + "/pipe.json: not a regular file (a pipe)");
  EXPECT_FALSE(ReadSceneFile(dir + "/zero.json", FixtureRegistry(), &error));
  EXPECT_EQ(error, dir + "/zero.json: not a regular file (a device)");
  EXPECT_FALSE(ReadSceneFile(dir + "/missing.json", FixtureRegistry(), &error));
  EXPECT_EQ(error, dir + "/missing.json: cannot be read");
  // Cancels the timer, which would otherwise end the process during some later test.
  alarm(0);
  // Removes the link itself and does not follow it to the device.
  std::filesystem::remove_all(dir);
}

TEST(SceneFile, QuotedValuesInErrorsAreCut) {
  const std::string huge(1 << 20, 'x');
  // Each text brings an oversized value to a different message: a wrong type, an unknown class, an
  // unknown field, an object's name, a missing target and a number of 100000 digits. The last one
  // is short, but its JSON escapes decode to a line break and an escape character, which must not
  // reach the error as they are.
  const std::string texts[] = {
      R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "count": ")" + huge + R"("}]}]})",
      R"({"objects": [{"name": "A", "components": [{"class": ")" + huge + R"("}]}]})",
      R"({"objects": [{"name": "A", "components": [{"class": "Gadget", ")" + huge + R"(": 1}]}]})",
      R"({"objects": [{"name": ")" + huge + R"(", "x": 1}]})",
      R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "target": ")" + huge + R"("}]}]})",
      R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "where": [)" + std::string(100000, '1') +
          ".5]}]}]}",
      R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "count": "\n\u001b[2J"}]}]})",
  };
  for (const std::string& text : texts) {
    std::string error;
    EXPECT_FALSE(ParseSceneFile("bad.json", text, FixtureRegistry(), &error));
    EXPECT_LT(error.size(), 400u) << error.substr(0, 400);
    // Looks for the raw characters: a line break would split the message, and an escape character
    // could steer the terminal that shows it.
    EXPECT_EQ(error.find_first_of("\n\x1b"), std::string::npos) << error;
    EXPECT_EQ(error.rfind("bad.json: ", 0), 0u) << error.substr(0, 400);
  }
}

TEST(SceneFile, TemplatesNamedByFieldsAreListed) {
  std::string error;
  auto file =
      ParseSceneFile("t.json", R"({"objects": [{"name": "A", "components": [{"class": "Gadget", "spawn": "block"}]}]})",
                     FixtureRegistry(), &error);
  ASSERT_TRUE(file) << error;
  // No template called "block" exists here and the parse still succeeds: the names are only
  // collected, for the caller to find the templates before building.
  EXPECT_EQ(file->templates, (std::vector<std::string>{"block"}));
}

// Reused by assignment: a scene built again is assigned into what its last build left.
class Keeper : public BehaviourOf<Keeper> {
 public:
  // Assignment lets the string and the list keep the memory they already hold, which the last test
  // checks by address.
  static constexpr bool kReusedByAssignment = true;
  std::string note;
  std::vector<float> steps;
  int32_t hits = 0;  // not a field: a rebuilt one must show the default again
  static void Describe(ClassBuilder<Keeper>& c) { c.Field("note", &Keeper::note).Field("steps", &Keeper::steps); }
};

// The texts are long enough not to fit inside the string object itself, so their addresses are
// those of separate storage and can be compared across a reload. The Keeper of Child sets no
// field, so after a reload it must show defaults.
const char* kReloaded = R"({
  "objects": [
    {"name": "Root", "tag": "Player",
     "components": [{"class": "Gadget", "label": "a label longer than a short string", "times": [1, 2]},
                    {"class": "Keeper", "note": "a note longer than a short string", "steps": [0.5, 1.5]}],
     "children": [{"name": "Child", "components": [{"class": "Keeper"}]}]},
    {"name": "Other", "active": false, "components": [{"class": "Keeper", "note": "another note, also long"}]}
  ]
})";

// Includes the enabled and created flags and the count of hits, which no file sets, so a value
// left over from play changes the text.
std::string Shown(const Keeper& k) {
  std::string s = k.note + " [";
  for (float v : k.steps) s += std::to_string(v) + ",";
  return s + "] " + std::to_string(k.hits) + (k.enabled() ? " on" : " off") + (k.created() ? " created" : "");
}

// Everything of the scene that a game may change, as text.
std::string Shown(Engine& e) {
  // The counts of objects, children and components catch things added during play, which the
  // fields alone would not show.
  std::string s = std::to_string(e.objectCount());
  for (const char* name : {"Root", "Child"}) {
    Object* o = e.FindByName(name);
    if (!o) return s + " no " + name;
    s += std::string(" | ") + o->name() + " " + o->tag() + " children " + std::to_string(o->childCount()) +
         " components " + std::to_string(o->components().size()) + " " + Shown(*o->Get<Keeper>());
  }
  // Needs a Gadget on Root, just as the loop above needs a Keeper on both named objects; the scene
  // text above provides them.
  const Gadget& g = *e.FindByName("Root")->Get<Gadget>();
  s += " | " + g.label + " " + std::to_string(g.times.size()) + " " + std::to_string(g.count);
  return s;
}

TEST(SceneFile, ASceneBuiltAgainInWhatItsLastBuildLeftShowsWhatAFirstBuildShows) {
  ClassRegistry& reg = FixtureRegistry();
  reg.Add<Keeper>("Keeper");
  std::string error;
  auto file = ParseSceneFile("reloaded.json", kReloaded, reg, &error);
  ASSERT_TRUE(file) << error;
  Engine first, again;
  // The function runs anew at each load of scene 1 and reads the parsed file by reference. The
  // file is declared before the engines, so it is still there whenever they build from it.
  for (Engine* e : {&first, &again}) e->RegisterScene(1, [&](Engine& built) { BuildScene(built, *file); });
  first.LoadSceneNow(1);
  again.LoadSceneNow(1);
  for (Engine* e : {&first, &again}) e->RunFrame(0.02f);
  // What a round does to the scene before it is loaded again.
  Object& root = *again.FindByName("Root");
  Keeper& k = *root.Get<Keeper>();
  // Longer than the note in the file, so the storage this leaves has room for the original text
  // when the scene is built again. The 40 steps below do the same for the list of 2.
  k.note = "a note changed during play, longer than before";
  k.steps.assign(40, 9);
  k.hits = 7;
  k.SetEnabled(false);
  root.child(0)->Get<Keeper>()->note = "a child's note changed during play";
  root.Get<Gadget>()->label = "changed";
  root.SetTag("Changed");
  again.CreateObject("Extra", &root);
  root.Add<Plain>();
  // The addresses are taken after the changes, since growing the note and the list may have moved
  // their storage. The references k and root are not used past the reload, which replaces the
  // objects they name.
  const void* oldKeeper = &k;
  const char* oldNote = k.note.data();
  const float* oldSteps = k.steps.data();
  again.LoadSceneNow(1);
  // The other engine loads again too, without any changes made in between, so both are compared
  // right after a second load and before a frame has run.
  first.LoadSceneNow(1);
  EXPECT_EQ(Shown(again), Shown(first));
  const Keeper& rebuilt = *again.FindByName("Root")->Get<Keeper>();
  EXPECT_EQ(static_cast<const void*>(&rebuilt), oldKeeper) << "built in what the same component left";
  // On two char pointers EXPECT_EQ compares the addresses and not the text, which is what is
  // wanted here: an equal note in new storage must fail.
  EXPECT_EQ(rebuilt.note.data(), oldNote) << "its string kept its storage";
  EXPECT_EQ(rebuilt.steps.data(), oldSteps) << "and its list";
}

}  // namespace
}  // namespace ql::test
