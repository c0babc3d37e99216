// Storage that outlives a game's behaviours. A scene load, and the reload a revival or a restart
// makes, builds every behaviour anew, so a member list would grow from nothing at each round and
// a component added in code would take a new allocation. These keep what the last round left:
// a list gives its storage back when its owner ends and the next owner of its kind takes it; a
// component added in code is made in the storage a destroyed one of its class left.
#pragma once

#include <vector>

#include "platform/core/engine.h"

namespace quillop {

// One list's storage per member (`Member` is a pointer to a std::vector member): a scene holds
// one owner of its kind at a time. For the game thread only.
template <auto Member>
class KeptList {
 public:
  // Into an owner's empty list: the storage the last owner gave back, if it is larger.
  template <class Owner>
  static void Take(Owner& owner) {
    auto& list = owner.*Member;
    auto& kept = Slot();
    if (!list.empty() || kept.capacity() <= list.capacity()) return;
    list.swap(kept);
  }
  // From an owner's destructor: its storage, emptied, for the next owner.
  template <class Owner>
  static void Give(Owner& owner) {
    auto& list = owner.*Member;
    auto& kept = Slot();
    if (list.capacity() <= kept.capacity()) return;
    list.clear();
    list.swap(kept);
  }

 private:
  template <class C, class T>
  static T ListType(T C::*);
  using List = decltype(ListType(Member));
  // Never destroyed: an owner may end after static destructors have run.
  static List& Slot() {
    static List* kept = new List;
    return *kept;
  }
};

// `object.Add<T>()` in the storage a destroyed T left, when the engine keeps one.
template <class T>
T& AddInKeptStorage(ql::Object& object) {
  return static_cast<T&>(object.engine().AttachBuilt(object, ql::MakerOf<T>()));
}

}  // namespace quillop
