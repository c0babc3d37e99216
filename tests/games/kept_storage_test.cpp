// What the games keep across scene loads: a member list's storage handed from one owner to the
// next, and components added in code made in the storage destroyed ones left.
#include <gtest/gtest.h>

#include <vector>

#include "gamekit/kept_storage.h"
#include "platform/core/core.h"

namespace quillop::test {
namespace {

struct Owner {
  std::vector<int> list;
  ~Owner() { KeptList<&Owner::list>::Give(*this); }
  void Take() { KeptList<&Owner::list>::Take(*this); }
};

TEST(KeptList, TheNextOwnerFindsTheLastOnesStorageEmpty) {
  const int* storage = nullptr;
  {
    Owner first;
    first.Take();
    first.list.assign(100, 7);
    storage = first.list.data();
  }
  Owner second;
  second.Take();
  EXPECT_TRUE(second.list.empty()) << "no element of the last owner is seen again";
  EXPECT_GE(second.list.capacity(), 100u);
  EXPECT_EQ(second.list.data(), storage);

  Owner alongside;  // one storage per list: a second owner alive at once grows its own
  alongside.Take();
  EXPECT_EQ(alongside.list.capacity(), 0u);

  Owner filled;  // a list that holds elements keeps them
  filled.list = {1, 2, 3};
  {
    Owner small;
    small.list.reserve(4);
  }  // gives back less than `second` will: the larger one is what stays kept
  second.list.resize(200);
  filled.Take();
  EXPECT_EQ(filled.list, (std::vector<int>{1, 2, 3}));
}

struct Probe : ql::BehaviourOf<Probe> {
  int value = 0;
  int created = 0;
  void OnCreate() override { ++created; }
};

TEST(AddInKeptStorage, AComponentTakesTheStorageADestroyedOneLeftAndStartsNew) {
  ql::Engine engine;
  ql::Object& a = engine.CreateObject("A");
  Probe& first = AddInKeptStorage<Probe>(a);
  first.value = 7;
  const void* storage = &first;
  engine.Destroy(a);
  engine.RunFrame(1.0f / 60);

  ql::Object& b = engine.CreateObject("B");
  Probe& second = AddInKeptStorage<Probe>(b);
  EXPECT_EQ(static_cast<const void*>(&second), storage);
  EXPECT_EQ(second.value, 0);
  EXPECT_EQ(&second.object(), &b);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(second.created, 1);
  EXPECT_EQ(b.Get<Probe>(), &second);
}

}  // namespace
}  // namespace quillop::test
