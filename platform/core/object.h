// A scene object: name, tag, active flag, transform, children and attached behaviours.
// Objects are owned by the Engine; user code holds Object& within a frame and ObjectRef across.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object_id.h"
#include "platform/core/same_bits.h"

namespace ql {

class Engine;

class Object {
 public:
  // Objects come from chunks of many (BlockPool), so a scene's first build asks the heap once a
  // chunk, not once an object.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  Engine& engine() const { return *engine_; }
  ObjectId id() const { return id_; }

  const std::string& name() const { return name_; }
  void SetName(std::string_view name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  // Show and hide. Hiding disables every behaviour below; showing enables them again.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  bool pendingDestroy() const { return pendingDestroy_; }
  bool isTemplate() const { return template_; }
  // Kept across scene loads; applies to a root object and everything under it.
  void SetSurvivesSceneLoad(bool survive) { survives_ = survive; }
  bool survivesSceneLoad() const { return survives_; }

  // Transform. Rotations are quaternions with Euler helpers in degrees.
  // The world transform is cached: the setters mark it stale here and below, and the first read
  // after that computes it again from the parent's. A setter given what is stored, bit for bit,
  // marks nothing, so bounds kept below stay kept.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { StoreLocal(localPosition_, p); }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat r) { StoreLocal(localRotation_, r.Normalized()); }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { StoreLocal(localScale_, s); }
  Vec3 localEulerAngles() const { return localRotation_.Euler(); }
  void SetLocalEulerAngles(Vec3 deg) { StoreLocal(localRotation_, Quat::FromEuler(deg)); }

  Vec3 position() const {
    RefreshWorld();
    return worldPosition_;
  }
  void SetPosition(Vec3 world);
  Quat rotation() const {
    RefreshWorld();
    return worldRotation_;
  }
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().Euler(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::FromEuler(deg)); }
  Vec3 lossyScale() const {
    RefreshWorld();
    return worldScale_;
  }
  Vec3 TransformPoint(Vec3 local) const {
    RefreshWorld();
    return worldPosition_ + worldRotation_.Rotate(Scale(worldScale_, local));
  }
  // Moves on whenever the world transform may have changed: caches of things computed from it
  // (bounds) compare it with the value they were made at.
  uint64_t transformVersion() const { return transformVersion_; }
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  void Rotate(Vec3 eulerDeg);  // about the object's own axes

  Object* parent() const { return parent_; }
  // Re-parenting keeps the world position, rotation and scale unless told otherwise.
  void SetParent(Object* parent, bool keepWorld = true);
  // Room for this many components and children in all, so that building the object grows
  // neither list one by one.
  void ReserveLists(size_t components, size_t children) {
    components_.reserve(components);
    children_.reserve(children);
  }
  size_t childCount() const { return children_.size(); }
  Object* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  Object* FindChild(std::string_view name) const;

  // Components.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  Behaviour& Attach(std::unique_ptr<Behaviour> component);
  // The first component that is a T. The last few answers are kept (a component list only
  // grows, and each addition forgets them), since UI and games ask the same every frame.
  template <class T>
  T* Get() const {
    const void* key = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.key == key) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    lookups_[nextLookup_] = {key, found};
    nextLookup_ = (nextLookup_ + 1) % kLookups;
    return found;
  }
  template <class T>
  T* GetInChildren() const;
  const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }
  Behaviour* component(size_t slot) const { return slot < components_.size() ? components_[slot].get() : nullptr; }

 private:
  friend class Engine;
  friend class Spares;
  Object(Engine& engine, ObjectId id, std::string name, bool isTemplate);
  // Makes a kept object new again under another id: every member as the constructor leaves it,
  // the name, tag and lists in their old storage.
  void Reuse(ObjectId id, std::string_view name, bool isTemplate);
  void RefreshActive(bool parentActive);
  void MarkWorldStale();
  template <class V>
  void StoreLocal(V& field, V value) {
    if (SameBits(field, value)) return;
    field = value;
    MarkWorldStale();
  }
  void RefreshWorld() const {
    if (worldStale_) ComputeWorld();
  }
  void ComputeWorld() const;

  Engine* engine_;
  ObjectId id_;
  // Read for every renderer and body each frame: kept on the object's first cache line.
  uint64_t transformVersion_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  bool template_ = false;
  std::string name_;
  std::string tag_ = "Untagged";
  uint64_t order_ = 0;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  // A stale object's children are stale too, so marking stops at the first stale one.
  mutable Vec3 worldPosition_{};
  mutable Quat worldRotation_{};
  mutable Vec3 worldScale_{1, 1, 1};
  mutable bool worldStale_ = true;
  struct Lookup {
    const void* key = nullptr;  // T's type_info
    void* found = nullptr;      // the T*, or none
  };
  static constexpr size_t kLookups = 4;
  mutable std::array<Lookup, kLookups> lookups_{};
  mutable size_t nextLookup_ = 0;
  // The engine's lists of its name and tag, while it is in them (entries are never dropped).
  std::vector<Object*>* nameList_ = nullptr;
  std::vector<Object*>* tagList_ = nullptr;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Behaviour>> components_;
  bool survives_ = false;
  ObjectId source_;  // what it was cloned from, if it is a clone
  // What a data builder made it from (a scene file's object), and how many of its first
  // components were made for it; what it leaves is kept under that for the next one.
  const void* builtFrom_ = nullptr;
  size_t builtComponents_ = 0;
  void* nextKept_ = nullptr;  // while kept for reuse: the next one kept with it
};

// Asked of every renderer and every updating behaviour each frame.
inline bool Behaviour::live() const {
  return enabled_ && created_ && object_ && object_->activeInHierarchy() && !object_->pendingDestroy();
}

template <class T>
T* Object::GetInChildren() const {
  if (auto* t = Get<T>()) return t;
  for (auto* c : children_)
    if (auto* t = c->GetInChildren<T>()) return t;
  return nullptr;
}

}  // namespace ql
