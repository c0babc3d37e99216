// The desktop's stand-in for the Android run time: enough of android.content.Intent and the host
// activity for the share routine. Starting an intent records it and, on the desktop, puts the
// shared text on the clipboard.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/bridge/runtime_bridge.h"
#include "platform/core/log.h"

namespace ql {

struct StartedIntent {
  std::string action;
  std::string type;
  std::string subject;       // the EXTRA_SUBJECT extra
  std::string text;          // the EXTRA_TEXT extra
  std::string chooserTitle;  // empty when started without a chooser
  bool operator==(const StartedIntent&) const = default;
};

class DesktopBridge final : public RuntimeBridge {
 public:
  using Clipboard = std::function<void(const std::string& text)>;

  // `clipboard` receives the shared text (SDL_SetClipboardText on the desktop); none headless.
  explicit DesktopBridge(Log& log, Clipboard clipboard = {});

  BridgeValue FindClass(std::string_view name) override;
  BridgeValue GetStaticField(const BridgeValue& cls, std::string_view field) override;
  BridgeValue NewObject(const BridgeValue& cls) override;
  BridgeValue HostActivity() override { return activity_; }
  BridgeValue CallMethod(const BridgeValue& target, std::string_view method,
                         std::span<const BridgeValue> args) override;
  BridgeValue CallStaticMethod(const BridgeValue& cls, std::string_view method,
                               std::span<const BridgeValue> args) override;
  void Release(const BridgeValue& object) override;
  const char* SharedTextNote() const override { return copied_ ? "Share text copied to the clipboard" : nullptr; }

  const std::optional<StartedIntent>& lastStarted() const { return lastStarted_; }
  int startedCount() const { return startedCount_; }
  size_t objectCount() const { return objects_.size(); }  // classes and the activity included

 private:
  struct Thing {
    enum class Kind { IntentClass, Intent, Activity };
    explicit Thing(Kind k) : kind(k) {}
    Kind kind;
    std::string action;
    std::string type;
    // The first extraCount are the intent's; the rest keep their strings for a later intent.
    std::vector<std::pair<std::string, std::string>> extras;
    size_t extraCount = 0;
    std::optional<ObjectHandle> chooserTarget;  // a chooser wraps the intent it offers
    std::string chooserTitle;
  };
  using Objects = std::unordered_map<uint64_t, Thing>;

  // A new object, in the node (and strings) of a released one when one is kept.
  Thing& Make(Thing::Kind kind, ObjectHandle* handle);
  Thing* Find(const BridgeValue& value);
  BridgeValue Fail(std::string line);
  BridgeValue CallOnIntent(Thing& intent, const BridgeValue& self, std::string_view method,
                           std::span<const BridgeValue> args);
  BridgeValue StartActivity(std::span<const BridgeValue> args);
  void SnapshotInto(const Thing& intent, StartedIntent& s) const;

  Log& log_;
  Clipboard clipboard_;
  uint64_t nextId_ = 1;
  Objects objects_;
  std::vector<Objects::node_type> released_;  // a few, kept for the next intents
  ObjectHandle intentClass_;
  ObjectHandle activity_;
  std::optional<StartedIntent> lastStarted_;
  int startedCount_ = 0;
  bool copied_ = false;  // the last started intent's text went to the clipboard
};

}  // namespace ql
