/*
 * Checks templates: object trees kept under a name, copied by Instantiate and never run
 * themselves. Fixture builds one whose references point both into the tree and out of it. The
 * tests then look at where a clone's references lead, where it is placed and when its hooks run.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace ql::test {
namespace {

class Linker : public BehaviourOf<Linker> {
 public:
  ObjectRef target;
  std::vector<ObjectRef> list;
  Ref<Recorder> recorder;
  int value = 0;
};

struct Fixture {
  Engine e;
  Journal j;
  Object* tpl = nullptr;
  Object* inner = nullptr;
  Object* outsider = nullptr;
  Fixture() {
    outsider = &e.CreateObject("outsider");
    tpl = &e.CreateTemplate("block");
    inner = &e.CreateTemplateChild(*tpl, "inner");
    inner->SetLocalPosition({1, 0, 0});
    inner->SetTag("coin");
    inner->Add<Recorder>(&j, "inner");
    Linker& l = tpl->Add<Linker>();
    l.target = inner;
    // Holds both kinds of reference in one list, so remapping has to be decided for each element
    // and not for the list as a whole.
    l.list = {inner, outsider};
    l.recorder = inner->Get<Recorder>();
    l.value = 7;
  }
};

TEST(Template, IsInvisibleToLookupsAndNeverRuns) {
  Fixture f;
  RunFrames(f.e, 2);
  // The template's Recorder has a journal, so any hook that ran would have left an entry.
  EXPECT_TRUE(f.j.empty());
  EXPECT_EQ(f.e.FindWithTag("coin"), nullptr);
  EXPECT_EQ(f.e.FindFirst<Linker>(), nullptr);
  EXPECT_EQ(f.e.FindTemplate("block"), f.tpl);
}

TEST(Template, InstantiateClonesTheTreeAndRemapsInnerReferences) {
  Fixture f;
  Object& clone = f.e.Instantiate(*f.tpl, {5, 2, 0});
  ASSERT_EQ(clone.childCount(), 1u);
  Object* child = clone.child(0);
  // The root's place (5, 2, 0) plus the child's local (1, 0, 0).
  EXPECT_EQ(child->position(), (Vec3{6, 2, 0}));
  EXPECT_EQ(child->tag(), "coin");
  Linker* l = clone.Get<Linker>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->value, 7);
  EXPECT_EQ(l->target.get(), child);
  EXPECT_EQ(l->list[0].get(), child);
  EXPECT_EQ(l->list[1].get(), f.outsider) << "references outside the template are kept";
  EXPECT_EQ(l->recorder.get(), child->Get<Recorder>());
  EXPECT_EQ(clone.rotation(), Quat::Identity());
  // There is no "start" entry, because starting waits for a frame and none has run.
  EXPECT_EQ(f.j, (Journal{"inner:create", "inner:enable"}));
  // The template itself is untouched.
  EXPECT_EQ(f.tpl->Get<Linker>()->target.get(), f.inner);
}

TEST(Template, FieldsAreSetBeforeTheCloneIsCreated) {
  Engine e;
  Object& tpl = e.CreateTemplate("t");
  struct Probe : BehaviourOf<Probe> {
    int configured = 0, seenAtCreate = -1;
    void OnCreate() override { seenAtCreate = configured; }
  };
  tpl.Add<Probe>().configured = 3;
  Object& clone = e.Instantiate(tpl, {});
  // A value of -1 would mean that OnCreate never ran, and 0 that it ran before the field was
  // copied.
  EXPECT_EQ(clone.Get<Probe>()->seenAtCreate, 3);
}

TEST(Template, InstantiateWithRotationAndParent) {
  Fixture f;
  Object& parent = f.e.CreateObject("parent");
  parent.SetPosition({10, 0, 0});
  Object& clone = f.e.Instantiate(*f.tpl, {1, 1, 0}, Quat::FromEuler({0, 0, 90}), &parent);
  EXPECT_EQ(clone.parent(), &parent);
  // The place given to Instantiate is a world place even under a parent: (1, 1, 0), not (11, 1,
  // 0).
  Vec3 p = clone.position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  Vec3 c = clone.child(0)->position();  // (1, 0, 0) turned a quarter
  EXPECT_NEAR(c.x, 1, 1e-5);
  EXPECT_NEAR(c.y, 2, 1e-5);
}

TEST(Template, ALiveObjectCanBeClonedToo) {
  Fixture f;
  Object& first = f.e.Instantiate(*f.tpl, {});
  Object& second = f.e.Instantiate(first);
  // The references in first already lead to its own child, not the template's, and must be
  // remapped once more.
  EXPECT_EQ(second.Get<Linker>()->target.get(), second.child(0));
  // The template's inner object has the tag too but is not counted.
  EXPECT_EQ(f.e.CountWithTag("coin"), 2u);
}

TEST(Template, ARemovedTemplateReadsAsNull) {
  Fixture f;
  ObjectRef ref = f.tpl;
  f.e.RemoveTemplate("block");
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(f.e.FindTemplate("block"), nullptr);
}

}  // namespace
}  // namespace ql::test
