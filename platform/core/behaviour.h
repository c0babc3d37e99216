// A behaviour is anything attached to an object: game logic, bodies, colliders, sprites, labels.
// The engine calls the hooks below in the frame order written down in docs/frame-order.md.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace ql {

class Engine;
class Object;
class Collider2D;

struct Contact2D {
  Object* other = nullptr;  // the other object (its tag and position)
  Collider2D* otherCollider = nullptr;
};

struct Contact3D {
  Object* other = nullptr;
};

class Behaviour {
 public:
  Behaviour() = default;
  // A copy (used by Instantiate) belongs to no object yet and has not started.
  Behaviour(const Behaviour& o) : enabled_(o.enabled_) {}
  virtual ~Behaviour() = default;

  // Lifecycle, in the order the engine calls them.
  virtual void OnCreate() {}  // once, when the object is first active
  virtual void OnEnable() {}
  virtual void OnStart() {}  // once, before the first OnUpdate
  virtual void OnUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}
  // Contacts and visibility, delivered by the physics and render layers.
  virtual void OnTriggerEnter2D(const Contact2D&) {}
  virtual void OnCollisionEnter2D(const Contact2D&) {}
  virtual void OnTriggerEnter3D(const Contact3D&) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

  virtual std::unique_ptr<Behaviour> Clone() const = 0;
  // Storage reuse (the engine keeps the storage of destroyed behaviours for later clones of the
  // same class): the bytes a clone of this class needs when it can be copy-constructed into
  // such storage, else 0; and that copy construction.
  virtual size_t reusableSize() const { return 0; }
  virtual Behaviour* CloneInto(void* /*storage*/) const { return nullptr; }
  // A class that declares `static constexpr bool kReusedByAssignment = true;` promises that its
  // copy assignment leaves what its copy constructor makes and that its destructor only frees
  // memory. A destroyed one then stays whole (its destructor waits until its storage is let
  // go) and a later clone is assigned into it, so its lists keep their capacity.
  virtual bool reusedByAssignment() const { return false; }
  virtual void AssignTo(Behaviour& /*target*/) const {}
  // False when the class keeps Behaviour's empty OnUpdate: the frame loop then passes it by.
  virtual bool overridesUpdate() const { return true; }
  // False when the class keeps Behaviour's empty 2D contact callbacks: nothing it hears changes.
  virtual bool hearsContacts2D() const { return true; }
  // False when the class keeps Behaviour's empty 3D trigger callback.
  virtual bool hearsTriggers3D() const { return true; }

  Object& object() const { return *object_; }
  bool attached() const { return object_ != nullptr; }
  Engine& engine() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy that is not being destroyed.
  inline bool live() const;  // defined in object.h, which every caller reaches
  bool created() const { return created_; }
  bool started() const { return started_; }

  // Timed routines: they die with the object. Stopping by name stops every routine started
  // under that name on this object.
  void StartRoutine(Routine routine, std::string_view name = {});
  bool StartRoutine(std::string_view name);  // by registered name; false when there is none
  void StopRoutine(std::string_view name);
  // Calls this behaviour's own registered operation `name` after `seconds` of scaled time.
  void Invoke(std::string_view name, float seconds);
  void CancelInvoke(std::string_view name);
  // Runs a registered operation now; false when the class has none by that name.
  bool CallOperation(std::string_view name);

 protected:
  // Like the copy: the target belongs to no object yet and has not started.
  Behaviour& operator=(const Behaviour& o) {
    object_ = nullptr;
    order_ = 0;
    updateSlot_ = 0;
    updaterSlot_ = 0;
    enabled_ = o.enabled_;
    created_ = started_ = false;
    return *this;
  }

 private:
  friend class Object;
  friend class Engine;
  friend class Spares;
  Object* object_ = nullptr;
  void* nextKept_ = nullptr;  // while kept whole for reuse: the next one kept with it
  uint64_t order_ = 0;        // creation sequence: the stable per-frame order
  size_t updateSlot_ = 0;
  size_t updaterSlot_ = 0;  // in the engine's list of those that update, when updates_
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool updates_ = true;  // overridesUpdate(), asked once when the engine takes it
};

// How data builders (scene loads) have the engine make one class's behaviour (Engine::AttachBuilt).
struct BehaviourMaker {
  std::type_index type = typeid(void);
  Behaviour* (*create)() = nullptr;                    // a new one
  Behaviour* (*constructIn)(void* storage) = nullptr;  // a new one, in raw storage of its size
  // Classes reused by assignment: a kept whole one made what a new one is, its lists keeping
  // their storage.
  void (*renew)(Behaviour& kept) = nullptr;
};

// Base for concrete behaviours: gives them Clone() from their copy constructor.
template <class T, class Base = Behaviour>
class BehaviourOf : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
  // Only for T itself (a class derived from T without BehaviourOf of its own has another size),
  // and only where a plain `new T` took its storage from the global operator new.
  size_t reusableSize() const override {
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__ || requires { &T::operator new; })
      return 0;
    else
      return typeid(*this) == typeid(T) ? sizeof(T) : 0;
  }
  Behaviour* CloneInto(void* storage) const override { return ::new (storage) T(static_cast<const T&>(*this)); }
  bool reusedByAssignment() const override {
    if constexpr (requires { T::kReusedByAssignment; })
      return T::kReusedByAssignment && typeid(*this) == typeid(T);
    else
      return false;
  }
  void AssignTo(Behaviour& target) const override {
    if constexpr (requires { T::kReusedByAssignment; }) static_cast<T&>(target) = static_cast<const T&>(*this);
  }
  // Only T itself is known: a class derived from it may override OnUpdate.
  bool overridesUpdate() const override {
    if constexpr (std::is_same_v<decltype(&T::OnUpdate), void (Behaviour::*)()>)
      return typeid(*this) != typeid(T);
    else
      return true;
  }
  bool hearsContacts2D() const override {
    using Callback = void (Behaviour::*)(const Contact2D&);
    if constexpr (std::is_same_v<decltype(&T::OnTriggerEnter2D), Callback> &&
                  std::is_same_v<decltype(&T::OnCollisionEnter2D), Callback>)
      return typeid(*this) != typeid(T);
    else
      return true;
  }
  bool hearsTriggers3D() const override {
    if constexpr (std::is_same_v<decltype(&T::OnTriggerEnter3D), void (Behaviour::*)(const Contact3D&)>)
      return typeid(*this) != typeid(T);
    else
      return true;
  }
};

// The maker of class T for Engine::AttachBuilt.
template <class T>
BehaviourMaker MakerOf() {
  BehaviourMaker m;
  m.type = typeid(T);
  m.create = []() -> Behaviour* { return new T(); };
  m.constructIn = [](void* storage) -> Behaviour* { return ::new (storage) T(); };
  if constexpr (requires { T::kReusedByAssignment; }) {
    // Assigned from a new one (copied, not moved), so that the kept one's lists keep their storage.
    if (T::kReusedByAssignment)
      m.renew = [](Behaviour& kept) {
        static const T fresh{};
        static_cast<T&>(kept) = fresh;
      };
  }
  return m;
}

}  // namespace ql
