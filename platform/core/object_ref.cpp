/*
 * Weak references that hold an id or a slot and look the target up on each use. Copying a
 * reference consults the innermost CloneRemap on the current thread, which is how copied fields
 * come to point into a clone.
 */
#include "platform/core/object_ref.h"

#include "platform/core/engine.h"

namespace ql {

namespace {
thread_local const CloneRemap* gRemap = nullptr;
}

// Remaps nest as a stack through previous_, so they must end in the reverse order of their making.
CloneRemap::CloneRemap() : previous_(gRemap) { gRemap = this; }
CloneRemap::~CloneRemap() { gRemap = previous_; }
const CloneRemap* CloneRemap::current() { return gRemap; }

ObjectRef::ObjectRef(Object* object) {
  if (object) {
    engine_ = &object->engine();
    id_ = object->id();
  }
}

ObjectRef::ObjectRef(const ObjectRef& other) { CopyFrom(other); }

ObjectRef& ObjectRef::operator=(const ObjectRef& other) {
  // Besides saving work, this keeps a self-assignment from remapping the id.
  if (this != &other) CopyFrom(other);
  return *this;
}

void ObjectRef::CopyFrom(const ObjectRef& other) {
  engine_ = other.engine_;
  id_ = other.id_;
  if (const CloneRemap* remap = CloneRemap::current(); remap && id_.valid()) id_ = remap->Map(id_);
}

Object* ObjectRef::get() const { return engine_ ? engine_->Get(id_) : nullptr; }

ComponentRefBase::ComponentRefBase(Behaviour* component) {
  // An unattached component has no object to refer to, so the reference stays null.
  if (!component || !component->attached()) return;
  Object& o = component->object();
  object_ = ObjectRef(&o);
  for (size_t i = 0; i < o.components().size(); ++i)
    if (o.components()[i].get() == component) slot_ = static_cast<uint32_t>(i);
}

Behaviour* ComponentRefBase::get_base() const {
  Object* o = object_.get();
  return o ? o->component(slot_) : nullptr;
}

}  // namespace ql
