/*
 * Resolves a "Class.operation" text in steps: split the name, find the class, find its operation,
 * then find the component to run it on. Both public overloads go through Call() and differ in how
 * they word the caller for the log.
 */
#include "platform/ui/bound_operation.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/data/class_registry.h"

namespace ql {

namespace {

// `caller` is a function, so its text is built only if a step fails.
template <class Caller>
bool Call(Object& target, std::string_view binding, const Caller& caller) {
  auto complain = [&](std::string_view why) {
    target.engine().log().Write(caller() + ": cannot call \"" + std::string(binding) + "\" on \"" + target.name() +
                                "\": " + std::string(why));
    return false;
  };
  // Splits at the first dot; any later dot stays in the operation's name.
  size_t dot = binding.find('.');
  if (dot == std::string_view::npos) return complain("expected Class.operation");
  const ClassInfo* info = ClassRegistry::Global().Find(binding.substr(0, dot));
  if (!info) return complain("no such class");
  auto op = info->operations.find(binding.substr(dot + 1));
  if (op == info->operations.end()) return complain("the class has no such operation");
  for (const auto& c : target.components()) {
    Behaviour& b = *c;
    // The exact type is required, so a component of a derived class does not match. The first live
    // match runs and the search ends there.
    if (std::type_index(typeid(b)) == info->type && b.live()) {
      op->second(b);
      return true;
    }
  }
  return complain("the object carries no live component of that class");
}

}  // namespace

bool CallBoundOperation(Object& target, std::string_view binding, std::string_view caller) {
  return Call(target, binding, [&] { return std::string(caller); });
}

bool CallBoundOperation(Object& target, std::string_view binding, std::string_view kind, std::string_view name) {
  return Call(target, binding, [&] { return std::string(kind) + " \"" + std::string(name) + "\""; });
}

}  // namespace ql
