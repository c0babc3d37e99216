/*
 * Keeps the registered behaviour classes, finds them by name or type, and lets an operation or
 * routine be run from its name alone. Insert fills both indexes and passes SetNamedCalls two
 * functions for the class's type. When called, these look up the object's class in Global(),
 * whichever registry the class was inserted into, and run the entry found there.
 */
#include "platform/data/class_registry.h"

namespace ql {

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::String:
      return "string";
    case FieldKind::Vec2:
      return "vector2";
    case FieldKind::Vec3:
      return "vector3";
    case FieldKind::Color:
      return "colour";
    case FieldKind::Object:
      return "object reference";
    case FieldKind::Component:
      return "component reference";
    case FieldKind::Template:
      return "template reference";
  }
  return "?";
}

// The pointer leads into the `fields` vector, so it holds only until another field is added.
const FieldInfo* ClassInfo::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

ClassRegistry& ClassRegistry::Global() {
  static ClassRegistry registry;
  return registry;
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const ClassInfo* ClassRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

namespace {
// FindOf goes by the object's exact class, so an unregistered subclass is not matched through its
// base. False means an unknown class or an unknown operation.
bool CallByName(Behaviour& self, std::string_view name) {
  const ClassInfo* info = ClassRegistry::Global().FindOf(self);
  if (!info) return false;
  auto it = info->operations.find(name);
  if (it == info->operations.end()) return false;
  it->second(self);
  return true;
}

Routine RoutineByName(Behaviour& self, std::string_view name) {
  const ClassInfo* info = ClassRegistry::Global().FindOf(self);
  if (!info) return {};
  auto it = info->routines.find(name);
  return it == info->routines.end() ? Routine{} : it->second(self);
}
}  // namespace

ClassInfo& ClassRegistry::Insert(std::unique_ptr<ClassInfo> info) {
  // The ClassInfo stays at one address on the heap, so this reference and the pointers in both
  // maps survive the move and any growth of classes_.
  ClassInfo& ref = *info;
  byName_[ref.name] = &ref;
  byType_.emplace(ref.type, &ref);
  SetNamedCalls(ref.type, NamedCalls{&CallByName, &RoutineByName});
  classes_.push_back(std::move(info));
  return ref;
}

}  // namespace ql
