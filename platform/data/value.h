// A field's value as the scene loader and the script driver see it.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace ql {

// A field that names a template (by its name in the scene files) rather than a scene object.
struct TemplateRef {
  ObjectRef ref;
  Object* get() const { return ref.get(); }
  explicit operator bool() const { return ref.get() != nullptr; }
};

enum class FieldKind { Int, Float, Bool, String, Vec2, Vec3, Color, Object, Component, Template };

const char* FieldKindName(FieldKind kind);

using Value = std::variant<int32_t, float, bool, std::string, Vec2, Vec3, Color, ObjectRef>;

}  // namespace ql
