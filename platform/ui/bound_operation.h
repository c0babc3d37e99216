// Runs "Class.operation" on an object by name, through the class registry: the class's component
// on that object, then that class's registered no-argument operation. Data never holds pointers.
#pragma once

#include <string_view>

namespace ql {

class Object;

// False, with one log line saying what was missing, when the class, the component on the object
// or the operation is not there.
bool CallBoundOperation(Object& target, std::string_view binding, std::string_view caller);
// The same with the caller named `kind "name"`, a text made only for the log line.
bool CallBoundOperation(Object& target, std::string_view binding, std::string_view kind, std::string_view name);

}  // namespace ql
