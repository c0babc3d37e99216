// The storage of a destroyed instance is reused for later ones; a reused instance must be
// indistinguishable from a new one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <typeinfo>

#include "recorder.h"

namespace ql::test {
namespace {

// Holds the kinds of state a former life could leak: plain values, a list, references into and out
// of the block, and a journal its callbacks write to. It does not ask for reuse by assignment, so
// its destructor runs when its object is freed and deaths counts it.
class Part : public BehaviourOf<Part> {
 public:
  // Needed because declaring the copy constructor suppresses the implicit default one.
  Part() = default;
  Part(const Part&) = default;
  // Copies share the pointer, so all parts made in one world add to the same counter.
  ~Part() override {
    if (deaths) ++*deaths;
  }
  Journal* journal = nullptr;
  int* deaths = nullptr;
  std::string label;
  int value = 0;
  std::vector<int> list;
  ObjectRef target;
  ObjectRef outside;
  Ref<Part> sibling;

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  // Waits before its first note, so starting it writes nothing. A "tick" in the journal of a
  // reused instance would mean the old routine had survived.
  Routine Tick() {
    for (;;) {
      co_await NextFrame{};
      Note("tick");
    }
  }
  void Ping() { Note("ping"); }
  void Note(const std::string& what) {
    if (journal) journal->push_back(label + ":" + what);
  }
};

// Clones itself without BehaviourOf: its storage is never reused, its object's may be.
class Plain : public Behaviour {
 public:
  int value = 0;
  std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<Plain>(*this); }
};

// Reused by assignment: it stays whole while kept, and its list keeps its storage.
class Listed : public BehaviourOf<Listed> {
 public:
  // Such an instance is not destructed when kept but assigned over later, which is why the buffer
  // of values can survive into the next life.
  static constexpr bool kReusedByAssignment = true;
  std::vector<int> values;
  ObjectRef owner;
  int hits = 0;
  void OnUpdate() override { ++hits; }
};

// Invoke reaches Ping by name through this table, so it must be filled before Scuff runs. The
// handler returns false for a name it does not know; the second entry is null as no routine of
// Part is started by name.
void RegisterPartCalls() {
  SetNamedCalls(typeid(Part), {[](Behaviour& b, std::string_view n) {
                                 if (n != "Ping") return false;
                                 static_cast<Part&>(b).Ping();
                                 return true;
                               },
                               nullptr});
}

// How an instance is made: cloned from a template, or built as a scene load builds one, each
// object from its description in the file and each component by its class's maker.
enum class Made { Cloned, Built };

// A "block" (a root and a child "inner"), as a template and as a scene file describes it, and an
// object outside it.
struct World {
  Engine e;
  Journal j;
  int deaths = 0;
  Object* tpl = nullptr;
  Object* outsider = nullptr;
  // What a scene file's objects would be: only their addresses matter here.
  static inline const char rootDesc = 0, innerDesc = 0;
  // Builds the template with the same classes and values as Build(), so both ways of making give
  // an equal block. The fields come last because some of them point at the child and its part.
  World() {
    RegisterPartCalls();
    outsider = &e.CreateObject("outsider");
    tpl = &e.CreateTemplate("block");
    Object& inner = e.CreateTemplateChild(*tpl, "inner");
    Part& ip = inner.Add<Part>();
    Listed& listed = inner.Add<Listed>();
    Part& p = tpl->Add<Part>();
    tpl->Add<Plain>().value = 3;
    Fill(inner, ip, listed, p);
  }
  // target and sibling point inside the block, so a clone must have them moved to its own child
  // and part, while outside must go on pointing at the outsider. The "references" row checks both.
  void Fill(Object& inner, Part& ip, Listed& listed, Part& p) {
    inner.SetLocalPosition({1, 0, 0});
    inner.SetTag("coin");
    ip.journal = &j;
    ip.deaths = &deaths;
    ip.label = "inner";
    listed.values = {1, 2, 3};
    listed.owner = &inner;
    p.journal = &j;
    p.deaths = &deaths;
    p.label = "root";
    p.value = 7;
    p.list = {1, 2};
    p.target = &inner;
    p.outside = outsider;
    p.sibling = &ip;
  }
  // Imitates a scene load between BeginBuild and EndBuild. The position and angles match those
  // Make passes to Instantiate.
  Object& Build() {
    e.BeginBuild();
    // Parents first, each object with its components, then the fields.
    Object& root = e.CreateObject("block", nullptr, &rootDesc);
    // AttachBuilt returns the base class, so the cast holds only while it names the same class as
    // the maker.
    auto& p = static_cast<Part&>(e.AttachBuilt(root, MakerOf<Part>()));
    static_cast<Plain&>(e.AttachBuilt(root, MakerOf<Plain>())).value = 3;
    Object& inner = e.CreateObject("inner", &root, &innerDesc);
    auto& ip = static_cast<Part&>(e.AttachBuilt(inner, MakerOf<Part>()));
    auto& listed = static_cast<Listed&>(e.AttachBuilt(inner, MakerOf<Listed>()));
    Fill(inner, ip, listed, p);
    root.SetLocalPosition({4, 5, 0});
    root.SetLocalEulerAngles({0, 0, 45});
    e.EndBuild();
    return root;
  }
  Object& Make(Made how) {
    return how == Made::Built ? Build() : e.Instantiate(*tpl, {4, 5, 0}, Quat::FromEuler({0, 0, 45}));
  }
};

// Everything a game may do to an instance during its life.
void Scuff(Engine& e, Object& o) {
  o.SetName("renamed");
  o.SetTag("scuffed");
  o.SetLocalScale({2, 2, 2});
  o.SetPosition({9, 9, 9});
  o.Rotate({0, 0, 30});
  o.SetSurvivesSceneLoad(true);
  o.child(0)->SetActive(false);
  // Becomes child(1), after "inner" at child(0). It has to exist before target and owner are
  // pointed at it below.
  e.CreateObject("extra", &o);
  o.Add<Recorder>();
  Part& p = *o.Get<Part>();
  p.value = 99;
  p.list.push_back(3);
  p.target = o.child(1);
  // Both are left pending on purpose: the routine waits for the next frame and the call is due
  // after 0.05 s, three frames of 1/60 s. Pair destroys the object before either can run.
  p.StartRoutine(p.Tick(), "tick");
  p.Invoke("Ping", 0.05f);
  p.SetEnabled(false);
  o.Get<Plain>()->value = 8;
  Listed& listed = *o.child(0)->Get<Listed>();
  // Grows the list from 3 values to 40, so assigning the original 3 back later fits the buffer it
  // already has.
  listed.values.assign(40, 4);
  listed.owner = o.child(1);
  listed.SetEnabled(false);
}

// Fixed notation with five decimals gives texts that compare equal despite tiny rounding
// differences.
std::string Text(Vec3 v) {
  std::ostringstream s;
  s.precision(5);
  s << std::fixed << v.x << "," << v.y << "," << v.z;
  return s.str();
}

// A capital letter means the flag is set: "ECs" is enabled and created but not yet started.
std::string Flags(const Behaviour& b) {
  return std::string(b.enabled() ? "E" : "e") + (b.created() ? "C" : "c") + (b.started() ? "S" : "s");
}

struct Row {
  const char* what;
  std::function<std::string(Engine&, Object&)> show;
};

// Each row turns one aspect of an instance into text, so a mismatch prints both sides readably.
// The expected text comes from the fresh instance rather than from constants; a new field or flag
// that could leak needs a row here.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"name and tag", [](Engine&, Object& o) { return o.name() + "/" + o.tag() + "/" + o.child(0)->tag(); }},
      {"active flags",
       [](Engine&, Object& o) {
         // Four digits, own flag then effective flag, for the root and then the child: a fully
         // active block gives 1111.
         return std::to_string(o.activeSelf()) + std::to_string(o.activeInHierarchy()) +
                std::to_string(o.child(0)->activeSelf()) + std::to_string(o.child(0)->activeInHierarchy());
       }},
      {"survives scene loads", [](Engine&, Object& o) { return std::to_string(o.survivesSceneLoad()); }},
      {"transform",
       [](Engine&, Object& o) {
         // The version is compared too, so a reused object must not carry on counting from its
         // former life.
         return Text(o.localPosition()) + " " + Text(o.localEulerAngles()) + " " + Text(o.localScale()) + " " +
                Text(o.child(0)->position()) + " v" + std::to_string(o.transformVersion());
       }},
      {"children",
       [](Engine&, Object& o) {
         // A clean block reads "1 inner parent:0"; a leftover "extra" would raise the count and
         // add its name.
         std::string s = std::to_string(o.childCount());
         for (size_t i = 0; i < o.childCount(); ++i) s += " " + o.child(i)->name();
         return s + " parent:" + std::to_string(o.parent() != nullptr);
       }},
      {"components",
       [](Engine&, Object& o) {
         std::string s;
         for (auto& c : o.components()) {
           const Behaviour& b = *c;
           // typeid on a reference to a polymorphic class gives the dynamic class, so a leftover
           // Recorder or a changed order shows.
           s += std::string(typeid(b).name()) + ":" + Flags(b) + " ";
         }
         return s + "inner:" + Flags(*o.child(0)->Get<Part>());
       }},
      {"fields",
       [](Engine&, Object& o) {
         // A fresh block gives "root 7 [1,2,] plain 3"; after Scuff the value was 99 and the list
         // had a third entry.
         const Part& p = *o.Get<Part>();
         std::string s = p.label + " " + std::to_string(p.value) + " [";
         for (int v : p.list) s += std::to_string(v) + ",";
         return s + "] plain " + std::to_string(o.Get<Plain>()->value);
       }},
      {"a behaviour reused by assignment",
       [](Engine&, Object& o) {
         const Listed& l = *o.child(0)->Get<Listed>();
         std::string s = Flags(l) + " hits " + std::to_string(l.hits) + " owner " +
                         std::to_string(l.owner.get() == o.child(0)) + " [";
         for (int v : l.values) s += std::to_string(v) + ",";
         return s + "]";
       }},
      {"references",
       [](Engine&, Object& o) {
         const Part& p = *o.Get<Part>();
         return std::to_string(p.target.get() == o.child(0)) +
                std::to_string(p.sibling.get() == o.child(0)->Get<Part>()) + (p.outside ? p.outside->name() : "null");
       }},
      {"routines and delayed calls",
       [](Engine& e, Object&) {
         // Counts for the whole engine, so a routine or delayed call outliving the destroyed
         // instance appears here.
         return std::to_string(e.scheduler().routineCount()) + "/" + std::to_string(e.scheduler().delayedCallCount());
       }},
      {"lookups",
       [](Engine& e, Object& o) {
         // These are world-wide as well: a tag, name or class entry left behind by the old
         // instance or the decoy shifts a digit.
         return std::to_string(e.CountWithTag("coin")) + std::to_string(e.CountWithTag("scuffed")) +
                std::to_string(e.FindByName("block") == &o) + std::to_string(e.FindByName("renamed") != nullptr) +
                std::to_string(e.CountOfType(typeid(Part))) + std::to_string(e.objectCount());
       }},
  };
  return rows;
}

// The same instance, made fresh in one world and from a destroyed one's storage in another. A
// decoy (a kept object and behaviour of the same classes, destroyed last) shows that what is
// taken is what the same source left.
struct Pair {
  World fresh, reused;
  Object* a = nullptr;  // fresh
  Object* b = nullptr;  // reused
  const void* oldRoot = nullptr;
  const void* oldInner = nullptr;
  const void* oldPart = nullptr;
  const void* oldListed = nullptr;
  const int* oldListedData = nullptr;
  ObjectRef oldRef, oldInnerRef;
  Ref<Part> oldPartRef;
  ObjectId oldId;
  int deathsBeforeReuse = 0;

  // Gives the reused world a full first life (make, run, scuff, destroy, free) and then makes the
  // compared instance in both worlds. No frame runs after that, so tests see the instances as just
  // made.
  explicit Pair(Made how) {
    RunFrames(fresh.e, 1);
    RunFrames(reused.e, 1);
    Object& x = reused.Make(how);
    Object& decoy = reused.e.CreateObject("decoy");
    decoy.Add<Listed>().values.assign(60, 6);
    // Lets x start and update before it is scuffed, so its started flag and hit count differ from
    // a new instance's.
    RunFrames(reused.e, 2);
    Scuff(reused.e, x);
    // The raw addresses are only compared later, never followed, as what they point at is freed
    // below. The references and the id are there to prove that they go stale.
    oldRoot = &x;
    oldInner = x.child(0);
    oldPart = x.Get<Part>();
    oldListed = x.child(0)->Get<Listed>();
    // Read after Scuff, since growing the list may have moved its buffer.
    oldListedData = x.child(0)->Get<Listed>()->values.data();
    oldRef = &x;
    oldInnerRef = x.child(0);
    oldPartRef = x.Get<Part>();
    oldId = x.id();
    reused.e.Destroy(x);
    reused.e.Destroy(decoy);
    // The storage is freed at the end of this frame; without it the Make below would find nothing
    // to reuse.
    RunFrames(reused.e, 1);
    // Saved before the second Make, so a destructor that ran only on reuse would show as a
    // difference.
    deathsBeforeReuse = reused.deaths;
    // Drops the first life's entries, leaving a journal that can be compared with the fresh
    // world's.
    reused.j.clear();
    a = &fresh.Make(how);
    b = &reused.Make(how);
  }
};

class ReuseBy : public ::testing::TestWithParam<Made> {};

TEST_P(ReuseBy, AReusedInstanceShowsEverythingFresh) {
  Pair p(GetParam());
  // Asserted rather than expected: if the storage were not reused, the rows below would compare
  // two new instances and prove nothing.
  ASSERT_EQ(static_cast<const void*>(p.b), p.oldRoot) << "the destroyed instance's object is reused";
  ASSERT_EQ(static_cast<const void*>(p.b->child(0)), p.oldInner);
  ASSERT_EQ(static_cast<const void*>(p.b->Get<Part>()), p.oldPart) << "and its behaviour's storage";
  ASSERT_EQ(static_cast<const void*>(p.b->child(0)->Get<Listed>()), p.oldListed);
  EXPECT_EQ(p.b->child(0)->Get<Listed>()->values.data(), p.oldListedData) << "assigned into: the list kept its storage";
  for (const Row& row : Rows()) EXPECT_EQ(row.show(p.reused.e, *p.b), row.show(p.fresh.e, *p.a)) << row.what;
}

TEST_P(ReuseBy, StaleReferencesAndIdsNeverReachTheReusedInstance) {
  Pair p(GetParam());
  EXPECT_EQ(p.oldRef.get(), nullptr);
  EXPECT_EQ(p.oldInnerRef.get(), nullptr);
  EXPECT_EQ(p.oldPartRef.get(), nullptr);
  EXPECT_EQ(p.reused.e.Get(p.oldId), nullptr);
  // The object has the same address as before, so only the id tells the two lives apart.
  EXPECT_NE(p.b->id(), p.oldId);
}

TEST_P(ReuseBy, DestructorsRunWhenTheObjectIsFreedNotWhenItsStorageIsReused) {
  Pair p(GetParam());
  EXPECT_EQ(p.deathsBeforeReuse, 2) << "both parts' destructors ran at the end of the frame of Destroy";
  EXPECT_EQ(p.reused.deaths, 2);
}

TEST_P(ReuseBy, LifecycleCallsAndTheirOrderAreThoseOfANewInstance) {
  Pair p(GetParam());
  // Both worlds get the same steps: three frames alive, Destroy, and one frame in which the
  // objects are freed.
  for (auto [w, o] : {std::pair{&p.fresh, p.a}, std::pair{&p.reused, p.b}}) {
    RunFrames(w->e, 3);  // the old instance's routine and delayed call must not show up
    w->e.Destroy(*o);
    RunFrames(w->e, 1);
  }
  EXPECT_EQ(p.reused.j, p.fresh.j);
  // Two journals wrong in the same way would still be equal, so the ends are pinned: the root is
  // created first and destroyed last.
  EXPECT_EQ(p.fresh.j.front(), "root:create");
  EXPECT_EQ(p.fresh.j.back(), "root:destroy");
}

INSTANTIATE_TEST_SUITE_P(Made, ReuseBy, ::testing::Values(Made::Cloned, Made::Built),
                         [](const auto& info) { return info.param == Made::Built ? "Built" : "Cloned"; });

TEST(Reuse, KeptStorageIsBoundedAndOutlivesSceneLoads) {
  World w;
  w.e.RegisterScene(1, [](Engine& e) {
    for (int i = 0; i < 10; ++i) e.CreateObject("Built");
  });
  std::vector<Object*> made;
  // 1500 blocks hold 3000 objects, 3000 Parts and 1500 Listed, which has to exceed the bounds for
  // the counts below to show them. Raising a bound past these numbers means making more blocks.
  for (int i = 0; i < 1500; ++i) made.push_back(&w.Make(Made::Cloned));
  for (Object* o : made) w.e.Destroy(*o);
  RunFrames(w.e, 1);
  EXPECT_EQ(w.e.spares().objectCount(), Spares::kMaxObjects);
  EXPECT_EQ(w.e.spares().behaviourCount(), 2 * Spares::kMaxPerClass) << "Part and Listed; Plain is never kept";
  EXPECT_EQ(w.deaths, 3000) << "kept or not, every destroyed part was destructed";
  w.e.LoadSceneNow(1);
  EXPECT_EQ(w.e.spares().objectCount(), Spares::kMaxObjects - 10) << "the new scene is built in kept objects";
  // The scene's ten objects have no components, so the kept behaviours are untouched.
  EXPECT_EQ(w.e.spares().behaviourCount(), 2 * Spares::kMaxPerClass);
}

// The hub and a game take turns: each load of one must find the objects its last load left, not
// the other's (whose lists have other sizes), while there is room to keep both.
TEST(Reuse, ScenesTakingTurnsEachFindWhatTheirLastLoadLeft) {
  Engine e;
  // Static because the scene functions keep pointers into them; each element's address stands for
  // one described object.
  static const char hubDesc[3] = {}, gameDesc[5] = {};
  auto build = [](const char* descs, size_t n) {
    return [descs, n](Engine& en) {
      for (size_t i = 0; i < n; ++i) en.CreateObject("Built", nullptr, &descs[i]);
    };
  };
  e.RegisterScene(1, build(hubDesc, 3));
  e.RegisterScene(2, build(gameDesc, 5));
  // Collects the objects that still have the default tag, sorted by address because only the set
  // of storage matters, not the order.
  auto objectsOfScene = [&] {
    std::vector<Object*> all;
    e.FindAllWithTag("Untagged", all);
    std::sort(all.begin(), all.end());
    return all;
  };
  e.LoadSceneNow(1);
  // These pointers go stale at the next load and serve only as addresses to compare.
  const std::vector<Object*> hub = objectsOfScene();
  e.LoadSceneNow(2);
  const std::vector<Object*> game = objectsOfScene();
  for (int turn = 0; turn < 2; ++turn) {
    e.LoadSceneNow(1);
    EXPECT_EQ(objectsOfScene(), hub) << "turn " << turn;
    e.LoadSceneNow(2);
    EXPECT_EQ(objectsOfScene(), game) << "turn " << turn;
  }
}

}  // namespace
}  // namespace ql::test
