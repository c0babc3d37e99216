// What crosses the bridge to the Android run time: null, a string, an integer or an object.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace ql {

// An object (or class) on the far side. Handles are never reused, so a stale one is noticed.
struct ObjectHandle {
  uint64_t id = 0;
  bool operator==(const ObjectHandle&) const = default;
};

class BridgeValue {
 public:
  BridgeValue() = default;  // null
  BridgeValue(std::nullptr_t) {}
  BridgeValue(const char* s) : value_(std::string(s)) {}
  BridgeValue(std::string s) : value_(std::move(s)) {}
  BridgeValue(int i) : value_(static_cast<int64_t>(i)) {}
  BridgeValue(int64_t i) : value_(i) {}
  BridgeValue(ObjectHandle o) : value_(o) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
  const std::string* string() const { return std::get_if<std::string>(&value_); }
  const int64_t* integer() const { return std::get_if<int64_t>(&value_); }
  const ObjectHandle* object() const { return std::get_if<ObjectHandle>(&value_); }
  // The Java type a value stands for, for log lines: "null", "String", "int", "Object".
  const char* typeName() const;

  bool operator==(const BridgeValue&) const = default;

 private:
  std::variant<std::monostate, std::string, int64_t, ObjectHandle> value_;
};

}  // namespace ql
