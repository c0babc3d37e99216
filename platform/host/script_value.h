// Values as scripts write them and paths read them: integers, floats, booleans, strings,
// vectors of 2 to 4 numbers, objects, and null (nothing there).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/object_ref.h"
#include "platform/data/value.h"

namespace ql {

struct ScriptValue {
  enum class Kind { Null, Int, Float, Bool, String, Vector, Object };
  Kind kind = Kind::Null;
  int64_t i = 0;
  double f = 0;
  bool b = false;
  std::string s;
  float v[4] = {0, 0, 0, 0};
  int dims = 0;
  ObjectRef object;

  static ScriptValue Null() { return {}; }
  static ScriptValue Int(int64_t x);
  static ScriptValue Float(double x);
  static ScriptValue Bool(bool x);
  static ScriptValue String(std::string x);
  static ScriptValue Vector(Vec3 x, int dims = 3);
  static ScriptValue Vector4(Color c);
  static ScriptValue OfObject(Object* o);
  static ScriptValue FromField(const Value& v);

  bool numeric() const { return kind == Kind::Int || kind == Kind::Float; }
  double number() const { return kind == Kind::Int ? static_cast<double>(i) : f; }
  // As written in FAIL lines.
  std::string Text() const;
  // As written in print lines (JSON).
  std::string Json() const;
};

// Parses a script literal: "text", true, false, null, [x, y(, z(, w))], or a number.
std::optional<ScriptValue> ParseScriptValue(std::string_view text);

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge, Near };
std::optional<CompareOp> ParseCompareOp(std::string_view op);
// Nothing when the two values cannot be compared with that operator.
std::optional<bool> Compare(const ScriptValue& actual, CompareOp op, const ScriptValue& expected, double tolerance);

}  // namespace ql
