#include <gtest/gtest.h>

#include <utility>

#include "recorder.h"

namespace ql::test {
namespace {

struct Marker : BehaviourOf<Marker> {};
struct Base : BehaviourOf<Base> {};
struct Derived : BehaviourOf<Derived, Base> {};
template <int N>
struct Kind : BehaviourOf<Kind<N>> {};

// An object's component lookups are kept between calls: each answer must still be the first
// component of that class, as components are added, more classes are asked for than are kept,
// and the object is freed and made again from kept storage.
TEST(Lookup, ComponentLookupsFollowAddedComponents) {
  Engine e;
  Object& o = e.CreateObject("o");
  EXPECT_EQ(o.Get<Marker>(), nullptr);
  EXPECT_EQ(o.Get<Base>(), nullptr);
  Derived& d = o.Add<Derived>();
  EXPECT_EQ(o.Get<Base>(), &d) << "a class derived from the one asked for answers";
  Marker& m = o.Add<Marker>();
  Base& b = o.Add<Base>();
  EXPECT_EQ(o.Get<Marker>(), &m);
  EXPECT_EQ(o.Get<Base>(), &d) << "the first one, not the exact class";
  Kind<1>& k1 = o.Add<Kind<1>>();
  Kind<2>& k2 = o.Add<Kind<2>>();
  for (int round = 0; round < 3; ++round) {  // more classes than lookups kept
    EXPECT_EQ(o.Get<Kind<1>>(), &k1);
    EXPECT_EQ(o.Get<Kind<2>>(), &k2);
    EXPECT_EQ(o.Get<Kind<3>>(), nullptr);
    EXPECT_EQ(o.Get<Derived>(), &d);
    EXPECT_EQ(o.Get<Marker>(), &m);
    EXPECT_EQ(o.Get<Base>(), &d);
  }
  Kind<3>& k3 = o.Add<Kind<3>>();
  EXPECT_EQ(o.Get<Kind<3>>(), &k3);
  (void)b;
  e.Destroy(o);
  e.RunFrame(1.0f / 60);
  Object& again = e.CreateObject("again");  // may reuse the freed object's storage
  EXPECT_EQ(again.Get<Marker>(), nullptr);
  EXPECT_EQ(again.Get<Kind<1>>(), nullptr);
  Marker& m2 = again.Add<Marker>();
  EXPECT_EQ(again.Get<Marker>(), &m2);
}

TEST(Lookup, FindsOnlyLiveInstancesInCreationOrder) {
  Engine e;
  Marker& a = e.CreateObject("a").Add<Marker>();
  Marker& b = e.CreateObject("b").Add<Marker>();
  Marker& c = e.CreateObject("c").Add<Marker>();
  EXPECT_EQ(e.FindFirst<Marker>(), &a);
  a.SetEnabled(false);
  EXPECT_EQ(e.FindFirst<Marker>(), &b);
  b.object().SetActive(false);
  EXPECT_EQ(e.FindFirst<Marker>(), &c);
  // No frame runs between Destroy and the lookup, so c must drop out at once and not at the end of
  // the frame.
  e.Destroy(c.object());
  EXPECT_EQ(e.FindFirst<Marker>(), nullptr) << "an object being destroyed is not live";
  std::vector<Marker*> all;
  a.SetEnabled(true);
  b.object().SetActive(true);
  e.FindAll(all);
  EXPECT_EQ(all, (std::vector<Marker*>{&a, &b}));
  EXPECT_EQ(e.CountOfType(typeid(Marker)), 2u);
}

// Room made ahead in the lookups (as the boot scene makes it for every scene) changes no answer.
TEST(Lookup, TagsAndNamesFollowChangesWithOrWithoutRoomMadeAhead) {
  for (bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "room made ahead" : "no room made ahead");
    Engine e;
    if (ahead) {
      for (const char* key : {"a", "b", "renamed", "obstacles", "coin", "Obstacles"}) {
        e.ReserveNameLookup(key, 4);
        e.ReserveTagLookup(key, 4);
      }
      // Reserving room for a key must not make it look present: each query still finds nothing.
      EXPECT_EQ(e.FindByName("a"), nullptr);
      EXPECT_EQ(e.FindWithTag("coin"), nullptr);
      EXPECT_EQ(e.CountWithTag("obstacles"), 0u);
    }
    Object& a = e.CreateObject("a");
    Object& b = e.CreateObject("b");
    a.SetTag("obstacles");
    b.SetTag("obstacles");
    EXPECT_EQ(e.FindWithTag("obstacles"), &a);
    std::vector<Object*> all;
    e.FindAllWithTag("obstacles", all);
    EXPECT_EQ(all.size(), 2u);
    a.SetTag("coin");
    EXPECT_EQ(e.FindWithTag("obstacles"), &b);
    EXPECT_EQ(e.FindWithTag("Obstacles"), nullptr) << "tags compare case-sensitively";
    b.SetActive(false);
    EXPECT_EQ(e.FindWithTag("obstacles"), nullptr);
    b.SetName("renamed");
    EXPECT_EQ(e.FindByName("b"), nullptr);
    b.SetActive(true);
    EXPECT_EQ(e.FindByName("renamed"), &b);
  }
}

TEST(Lookup, StaleIdsNeverFindTheSlotsNextTenant) {
  Engine e;
  Object& a = e.CreateObject("a");
  ObjectRef ref = &a;
  e.Destroy(a);
  // The slot is freed when the frame ends. Without this step b could not take it over, and the
  // stale reference would prove nothing.
  e.RunFrame(0.016f);
  Object& b = e.CreateObject("b");  // reuses the slot
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_NE(e.Get(b.id()), nullptr);
}

// More classes than the lookup's table has slots, made and looked up in turns: each finds its own.
template <int N>
struct Numbered : BehaviourOf<Numbered<N>> {};

template <int... N>
void CheckManyClasses(Engine& e, std::integer_sequence<int, N...>) {
  (e.CreateObject("n").Add<Numbered<N>>(), ...);
  EXPECT_EQ((std::vector<size_t>{e.CountOfType(typeid(Numbered<N>))...}), std::vector<size_t>(sizeof...(N), 1));
  (e.CreateObject("m").Add<Numbered<N>>(), ...);
  EXPECT_EQ((std::vector<size_t>{e.CountOfType(typeid(Numbered<N>))...}), std::vector<size_t>(sizeof...(N), 2));
}

TEST(Lookup, ManyClassesEachFindTheirOwn) {
  Engine e;
  EXPECT_EQ(e.FindFirst<Numbered<0>>(), nullptr) << "a class never made finds nothing, then is made";
  CheckManyClasses(e, std::make_integer_sequence<int, 100>{});
}

}  // namespace
}  // namespace ql::test
