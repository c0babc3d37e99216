/*
 * Builds, prints, parses and compares the tagged values that scripts work with. The factory
 * functions set the kind together with the member that belongs to it, and readers look at the kind
 * first. ParseScriptValue makes a value from script text, FromField makes one from a field, and
 * Compare weighs one against the other. Parsing and comparing report failure as an empty optional,
 * which leaves the choice of error to the caller.
 */
#include "platform/host/script_value.h"

#include <charconv>
#include <cmath>

#include "platform/core/compat.h"
#include "platform/core/object.h"

namespace ql {

ScriptValue ScriptValue::Int(int64_t x) {
  ScriptValue v;
  v.kind = Kind::Int;
  v.i = x;
  return v;
}
ScriptValue ScriptValue::Float(double x) {
  ScriptValue v;
  v.kind = Kind::Float;
  v.f = x;
  return v;
}
ScriptValue ScriptValue::Bool(bool x) {
  ScriptValue v;
  v.kind = Kind::Bool;
  v.b = x;
  return v;
}
ScriptValue ScriptValue::String(std::string x) {
  ScriptValue v;
  v.kind = Kind::String;
  v.s = std::move(x);
  return v;
}
// dims tells how many elements count; z is stored even when dims is 2, but Text and Compare stop
// at dims.
ScriptValue ScriptValue::Vector(Vec3 x, int dims) {
  ScriptValue v;
  v.kind = Kind::Vector;
  v.v[0] = x.x;
  v.v[1] = x.y;
  v.v[2] = x.z;
  v.dims = dims;
  return v;
}
ScriptValue ScriptValue::Vector4(Color c) {
  ScriptValue v = Vector({c.r, c.g, c.b}, 4);
  v.v[3] = c.a;
  return v;
}
// A null pointer becomes Kind::Null, so a missing object compares equal to null in a script.
ScriptValue ScriptValue::OfObject(Object* o) {
  if (!o) return Null();
  ScriptValue v;
  v.kind = Kind::Object;
  v.object = o;
  return v;
}

ScriptValue ScriptValue::FromField(const Value& value) {
  struct Visitor {
    ScriptValue operator()(int32_t x) const { return Int(x); }
    ScriptValue operator()(float x) const { return Float(x); }
    ScriptValue operator()(bool x) const { return Bool(x); }
    ScriptValue operator()(const std::string& x) const { return String(x); }
    ScriptValue operator()(Vec2 x) const { return Vector({x.x, x.y, 0}, 2); }
    ScriptValue operator()(Vec3 x) const { return Vector(x, 3); }
    ScriptValue operator()(Color x) const { return Vector4(x); }
    ScriptValue operator()(const ObjectRef& x) const { return OfObject(x.get()); }
  };
  return std::visit(Visitor{}, value);
}

namespace {

std::string FloatText(double x) {
  // Shortest text that reads back as the same 32-bit float: values come from float fields.
  char buf[64];
  float f = static_cast<float>(x);
  // A double that is exactly a float prints as one: the float nearest 0.1 gives 0.1, not
  // 0.10000000149011612. NaN needs its own test because it never equals itself.
  auto r = (static_cast<double>(f) == x || std::isnan(x)) ? ShortestChars(buf, buf + sizeof buf, f)
                                                          : ShortestChars(buf, buf + sizeof buf, x);
  std::string s(buf, r.ptr);
  // Adds ".0" to whole numbers, so 3 prints as 3.0 and parses back as a Float instead of an Int.
  if (s.find_first_of(".eE") == std::string::npos && s.find("inf") == std::string::npos &&
      s.find("nan") == std::string::npos)
    s += ".0";
  return s;
}

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      // The cast in the next test matters where char is signed: bytes of 0x80 and above would be
      // negative there and count as control characters.
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string ScriptValue::Text() const {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Int:
      return std::to_string(i);
    case Kind::Float:
      return FloatText(f);
    case Kind::Bool:
      return b ? "true" : "false";
    case Kind::String:
      return Quote(s);
    case Kind::Vector: {
      std::string out = "[";
      for (int k = 0; k < dims; ++k) out += (k ? ", " : "") + FloatText(v[k]);
      return out + "]";
    }
    case Kind::Object: {
      // The reference is looked up at print time, so an object that no longer resolves prints as
      // null.
      Object* o = object.get();
      return o ? Quote(o->name()) : "null";
    }
  }
  return "?";
}

std::string ScriptValue::Json() const {
  // JSON has no spelling for infinity or NaN.
  if (kind == Kind::Float && !std::isfinite(f)) return "null";
  return Text();
}

// The whole text must form one literal: "12abc" and "1.5x" give nothing, and a bare word is not
// taken as a string.
std::optional<ScriptValue> ParseScriptValue(std::string_view t) {
  if (t.empty()) return std::nullopt;
  if (t == "true") return ScriptValue::Bool(true);
  if (t == "false") return ScriptValue::Bool(false);
  if (t == "null") return ScriptValue::Null();
  if (t.front() == '"') {
    if (t.size() < 2 || t.back() != '"') return std::nullopt;
    std::string s;
    for (size_t k = 1; k + 1 < t.size(); ++k) {
      // A backslash keeps the next character as it stands, so "a\"b" gives a"b. The bound stops it
      // from taking the closing quote.
      if (t[k] == '\\' && k + 2 < t.size()) ++k;
      s += t[k];
    }
    return ScriptValue::String(std::move(s));
  }
  if (t.front() == '[') {
    // A lone "[" fails here, so the size - 2 below cannot wrap around.
    if (t.back() != ']') return std::nullopt;
    std::string_view inner = t.substr(1, t.size() - 2);
    ScriptValue v = ScriptValue::Vector({}, 0);
    size_t start = 0;
    // The <= lets a trailing comma produce one more, empty part, which fails to parse; "[1, 2,]"
    // is therefore refused, as is "[]".
    while (start <= inner.size()) {
      size_t comma = inner.find(',', start);
      std::string_view part =
          inner.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
      while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
      // Elements are plain numbers: nothing nests, so no input can recurse.
      if (!part.empty() && (part.front() == '[' || part.front() == '"')) return std::nullopt;
      auto n = ParseScriptValue(part);
      // The dims test comes before the store, so a fifth element is refused instead of written
      // past the fourth.
      if (!n || !n->numeric() || v.dims == 4) return std::nullopt;
      v.v[v.dims++] = static_cast<float>(n->number());
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (v.dims < 2) return std::nullopt;
    return v;
  }
  // A point or exponent makes a Float, so 1e3 is a Float and 1000 an Int.
  bool isFloat = t.find_first_of(".eE") != std::string_view::npos;
  if (isFloat) {
    double d;
    auto [p, ec] = ParseDouble(t.data(), t.data() + t.size(), d);
    if (ec != std::errc{} || p != t.data() + t.size()) return std::nullopt;
    return ScriptValue::Float(d);
  }
  int64_t n;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (ec != std::errc{} || p != t.data() + t.size()) return std::nullopt;
  return ScriptValue::Int(n);
}

std::optional<CompareOp> ParseCompareOp(std::string_view op) {
  if (op == "==") return CompareOp::Eq;
  if (op == "!=") return CompareOp::Ne;
  if (op == "<") return CompareOp::Lt;
  if (op == "<=") return CompareOp::Le;
  if (op == ">") return CompareOp::Gt;
  if (op == ">=") return CompareOp::Ge;
  if (op == "~") return CompareOp::Near;
  return std::nullopt;
}

// An empty result means the operator has no meaning for these kinds, which is different from
// false. Numbers of either kind mix freely, and the tolerance is used only by Near.
std::optional<bool> Compare(const ScriptValue& a, CompareOp op, const ScriptValue& e, double tol) {
  using K = ScriptValue::Kind;
  auto ordered = [&](auto x, auto y) -> std::optional<bool> {
    switch (op) {
      case CompareOp::Eq:
        return x == y;
      case CompareOp::Ne:
        return x != y;
      case CompareOp::Lt:
        return x < y;
      case CompareOp::Le:
        return x <= y;
      case CompareOp::Gt:
        return x > y;
      case CompareOp::Ge:
        return x >= y;
      case CompareOp::Near:
        return std::nullopt;
    }
    return std::nullopt;
  };
  if (a.numeric() && e.numeric()) {
    if (op == CompareOp::Near) return std::fabs(a.number() - e.number()) <= tol;
    // A float field is compared at float precision, so `== 0.1` means the float 0.1.
    if (a.kind == K::Float && e.kind == K::Float) return ordered(static_cast<float>(a.f), static_cast<float>(e.f));
    return ordered(a.number(), e.number());
  }
  if (a.kind == K::Vector && e.kind == K::Vector) {
    // [1, 2] and [1, 2, 3] are simply unequal; any operator but == and != gives no result.
    if (a.dims != e.dims)
      return op == CompareOp::Ne ? std::optional<bool>(true)
                                 : (op == CompareOp::Eq ? std::optional<bool>(false) : std::nullopt);
    bool same = true, near = true;
    for (int k = 0; k < a.dims; ++k) {
      same &= a.v[k] == e.v[k];
      // The tolerance applies to each element on its own, not to the distance: [1, 2] is near
      // [1.5, 2.5] with tolerance 0.5.
      near &= std::fabs(static_cast<double>(a.v[k]) - e.v[k]) <= tol;
    }
    if (op == CompareOp::Eq) return same;
    if (op == CompareOp::Ne) return !same;
    if (op == CompareOp::Near) return near;
    return std::nullopt;
  }
  // Strings order character by character, so "10" is less than "9".
  if (a.kind == K::String && e.kind == K::String) return op == CompareOp::Near ? std::nullopt : ordered(a.s, e.s);
  if (a.kind == K::Bool && e.kind == K::Bool) {
    if (op == CompareOp::Eq) return a.b == e.b;
    if (op == CompareOp::Ne) return a.b != e.b;
    return std::nullopt;
  }
  // Anything against null: present or not.
  if (e.kind == K::Null || a.kind == K::Null) {
    bool equal = a.kind == e.kind;
    if (op == CompareOp::Eq) return equal;
    if (op == CompareOp::Ne) return !equal;
    return std::nullopt;
  }
  // Values of different kinds are unequal, not an error: 1 == "1" is false and 1 != "1" is true.
  if (op == CompareOp::Eq) return false;
  if (op == CompareOp::Ne) return true;
  return std::nullopt;
}

}  // namespace ql
