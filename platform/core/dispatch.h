// Names to calls: how the engine runs an operation or starts a routine given only its name
// (delayed calls, routines started by name). The class registry in platform/data fills this
// table when a class registers; the engine only reads it.
#pragma once

#include <string_view>
#include <typeindex>

#include "platform/core/routine.h"

namespace ql {

class Behaviour;

struct NamedCalls {
  // Runs the operation `name`; false when the class has none by that name.
  bool (*call)(Behaviour& self, std::string_view name) = nullptr;
  // Makes the routine `name`; an empty Routine when the class has none.
  Routine (*routine)(Behaviour& self, std::string_view name) = nullptr;
};

void SetNamedCalls(std::type_index type, NamedCalls calls);
const NamedCalls* FindNamedCalls(std::type_index type);

}  // namespace ql
