// Weak references from behaviour fields to objects and to components on them. They read as null
// once the object is gone, and they follow a template clone: a reference into the tree being
// cloned points into the clone.
#pragma once

#include <cstdint>

#include "platform/core/object_id.h"

namespace ql {

class Engine;
class Object;
class Behaviour;

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Object* object);  // NOLINT: a reference is made from a pointer implicitly
  ObjectRef(const ObjectRef& other);
  ObjectRef& operator=(const ObjectRef& other);

  Object* get() const;
  Object* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return id_ == o.id_ && engine_ == o.engine_; }
  ObjectId id() const { return id_; }

 private:
  void CopyFrom(const ObjectRef& other);
  Engine* engine_ = nullptr;
  ObjectId id_;
};

// A component reference: the object plus the component's place on it.
class ComponentRefBase {
 public:
  ComponentRefBase() = default;
  explicit ComponentRefBase(Behaviour* component);
  Behaviour* get_base() const;
  const ObjectRef& object() const { return object_; }

 private:
  ObjectRef object_;
  uint32_t slot_ = 0;
};

template <class T>
class Ref : public ComponentRefBase {
 public:
  Ref() = default;
  Ref(T* component) : ComponentRefBase(component) {}  // NOLINT: implicit like a pointer
  T* get() const { return static_cast<T*>(get_base()); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
};

// While one of these lives, copying an ObjectRef that points at a source object yields a
// reference to its clone. Instantiate sets one up around copying the components.
class CloneRemap {
 public:
  virtual ObjectId Map(ObjectId source) const = 0;
  static const CloneRemap* current();

 protected:
  CloneRemap();
  ~CloneRemap();

 private:
  const CloneRemap* previous_;
};

}  // namespace ql
