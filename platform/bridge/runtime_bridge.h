// The calls Android code makes through a bridge to the Android run time (classes by name, static
// fields, objects, instance and static calls, the host activity), so that routines like sharing
// are written once and run against the real run time or a stand-in. Main thread only.
//
//   BridgeValue intentClass = bridge.FindClass("android.content.Intent");
//   BridgeValue intent = bridge.NewObject(intentClass);
//   bridge.Call(intent, "setAction", bridge.GetStaticField(intentClass, "ACTION_SEND"));
//   bridge.Call(bridge.HostActivity(), "startActivity", intent);
//
// Anything the far side does not have gives null (and a log line), never a crash.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include "platform/bridge/bridge_value.h"

namespace ql {

class RuntimeBridge {
 public:
  virtual ~RuntimeBridge() = default;

  virtual BridgeValue FindClass(std::string_view name) = 0;
  virtual BridgeValue GetStaticField(const BridgeValue& cls, std::string_view field) = 0;
  // With the class's no-argument constructor.
  virtual BridgeValue NewObject(const BridgeValue& cls) = 0;
  virtual BridgeValue HostActivity() = 0;
  virtual BridgeValue CallMethod(const BridgeValue& target, std::string_view method,
                                 std::span<const BridgeValue> args) = 0;
  virtual BridgeValue CallStaticMethod(const BridgeValue& cls, std::string_view method,
                                       std::span<const BridgeValue> args) = 0;
  // The routine is done with an object it made (as a local reference is deleted).
  virtual void Release(const BridgeValue& object) = 0;
  // A line to show the player when the host dealt with the last started share itself, with no
  // share sheet of its own (the desktop copies the text); null when there is nothing to say.
  virtual const char* SharedTextNote() const { return nullptr; }

  template <class... Args>
  BridgeValue Call(const BridgeValue& target, std::string_view method, Args&&... args) {
    const std::array<BridgeValue, sizeof...(Args)> list{BridgeValue(std::forward<Args>(args))...};
    return CallMethod(target, method, list);
  }
  template <class... Args>
  BridgeValue CallStatic(const BridgeValue& cls, std::string_view method, Args&&... args) {
    const std::array<BridgeValue, sizeof...(Args)> list{BridgeValue(std::forward<Args>(args))...};
    return CallStaticMethod(cls, method, list);
  }
};

}  // namespace ql
