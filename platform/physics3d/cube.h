// A unit cube as the games use it: an object with a BoxCollider3D of size (1, 1, 1). The mesh
// is the render room's business: its own helper adds one to an object made here.
#pragma once

#include <string_view>

#include "platform/core/core.h"

namespace ql {

Object& CreateCube(Engine& engine, std::string_view name);

}  // namespace ql
