/*
 * Keeps a scene object's transform, hierarchy and active state consistent as they are changed.
 * Setters write local values and mark the world cache stale downwards; reads recompute it from the
 * parent upwards. Changes of name, tag and activity, and new components outside templates, are
 * passed to the Engine.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <new>

#include "platform/core/block_pool.h"
#include "platform/core/engine.h"

namespace ql {
namespace {
// Never destroyed: objects may outlive static destructors' order.
BlockPool& ObjectBlocks() {
  static BlockPool* pool = new BlockPool(sizeof(Object), 64);
  return *pool;
}
}  // namespace

void* Object::operator new(size_t size) {
  return size == sizeof(Object) ? ObjectBlocks().Take() : ::operator new(size);
}

// The size test must match operator new's, so that a block returns to the allocator it came from.
void Object::operator delete(void* p, size_t size) {
  if (size == sizeof(Object))
    ObjectBlocks().Give(p);
  else
    ::operator delete(p);
}

Object::Object(Engine& engine, ObjectId id, std::string name, bool isTemplate)
    : engine_(&engine), id_(id), template_(isTemplate), name_(std::move(name)) {}

Object::~Object() = default;

void Object::Reuse(ObjectId id, std::string_view name, bool isTemplate) {
  // The storage is moved out before the destructor runs, or it would be freed with the members.
  std::string oldName = std::move(name_), oldTag = std::move(tag_);
  std::vector<Object*> children = std::move(children_);
  std::vector<std::unique_ptr<Behaviour>> components = std::move(components_);
  Engine& engine = *engine_;
  this->~Object();
  ::new (this) Object(engine, id, std::string(), isTemplate);
  oldName.assign(name);
  name_.swap(oldName);
  // The fresh object holds the default tag; it is copied into the old buffer, which is then
  // swapped in.
  oldTag.assign(tag_);
  tag_.swap(oldTag);
  children.clear();
  children_.swap(children);
  components.clear();
  components_.swap(components);
}

void Object::SetName(std::string_view name) {
  if (name_ == name) return;
  // The engine is called while the old name is still stored, then again once the new one is.
  engine_->IndexName(*this, false);
  name_.assign(name);
  engine_->IndexName(*this, true);
}

void Object::SetTag(std::string_view tag) {
  if (tag_ == tag) return;
  engine_->IndexTag(*this, false);
  tag_.assign(tag);
  engine_->IndexTag(*this, true);
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // The engine hears only of real changes, a parent before its children. A child switched on under
  // a hidden parent stays inactive and reports nothing.
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    engine_->ActivationChanged(*this, now);
  }
  for (Object* c : children_) c->RefreshActive(activeInHierarchy_);
}

void Object::MarkWorldStale() {
  // Counted before the early return, so the version moves even when the object is already stale.
  ++transformVersion_;
  if (worldStale_) return;
  worldStale_ = true;
  for (Object* c : children_) c->MarkWorldStale();
}

void Object::ComputeWorld() const {
  // The same arithmetic, in the same order, as composing the chain on every read.
  if (parent_) {
    // Refreshing the parent first keeps the rule that a fresh object has only fresh ancestors, on
    // which MarkWorldStale's early stop depends.
    parent_->RefreshWorld();
    worldScale_ = Scale(parent_->worldScale_, localScale_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    worldPosition_ = parent_->TransformPoint(localPosition_);
  } else {
    worldScale_ = localScale_;
    worldRotation_ = localRotation_;
    worldPosition_ = localPosition_;
  }
  worldStale_ = false;
}

void Object::SetPosition(Vec3 world) {
  if (!parent_) {
    StoreLocal(localPosition_, world);
    return;
  }
  // Undoes TransformPoint in reverse: offset, rotation, scale. With a parent at (10, 0, 0), turned
  // 90 degrees about z and scaled by 2, world (10, 2, 0) becomes (0, 2, 0), then (2, 0, 0), then
  // local (1, 0, 0).
  Vec3 d = parent_->rotation().Inverse().Rotate(world - parent_->position());
  Vec3 s = parent_->lossyScale();
  // On an axis the parent scales to zero no local value can reach the target, so 0 is stored
  // rather than infinity.
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  StoreLocal(localPosition_, {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)});
}

void Object::SetRotation(Quat world) {
  StoreLocal(localRotation_, (parent_ ? parent_->rotation().Inverse() * world : world).Normalized());
}

void Object::Rotate(Vec3 eulerDeg) {
  // Multiplying on the right turns about the object's own axes; normalizing stops rounding errors
  // from building up over repeated calls.
  StoreLocal(localRotation_, (localRotation_ * Quat::FromEuler(eulerDeg)).Normalized());
}

void Object::SetParent(Object* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // World values must be read before the links change, because a later read would use the new
  // parent.
  Vec3 pos = position(), scale = lossyScale();
  Quat rot = rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  MarkWorldStale();
  if (keepWorld) {
    SetPosition(pos);
    SetRotation(rot);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    // Scale is divided axis by axis: world 6 under a parent of 2 stores 3. This write bypasses
    // StoreLocal, hence the explicit mark after it.
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    MarkWorldStale();
  }
  // The new parent may be hidden where the old one was shown, or the reverse.
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Object* Object::FindChild(std::string_view name) const {
  for (Object* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Behaviour& Object::Attach(std::unique_ptr<Behaviour> component) {
  // Taken before the move below empties the pointer.
  Behaviour& b = *component;
  b.object_ = this;
  components_.push_back(std::move(component));
  lookups_ = {};  // a new component may answer what none did
  if (!template_) engine_->Register(b);
  return b;
}

}  // namespace ql
