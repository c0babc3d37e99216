/*
 * Stands in for the Android run time on the desktop, with objects kept in a map and named to
 * callers only by handle. A share runs from FindClass and NewObject through the setters on the
 * intent, optionally createChooser, to startActivity, which records what was sent and may copy its
 * text to the clipboard. Calls that make no sense end in Fail, which logs a line and returns null.
 * Released intents leave the map at once, but a few are kept aside for Make to reuse.
 */
#include "platform/bridge/desktop_bridge.h"

#include <utility>

namespace ql {

namespace {

constexpr std::string_view kIntentClass = "android.content.Intent";
constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
constexpr const char* kExtraText = "android.intent.extra.TEXT";
constexpr size_t kKeptReleased = 4;  // a share releases two intents

struct StaticField {
  std::string_view name;
  const char* value;
};
// The extra names are the same constants SnapshotInto looks for, so an extra put under one of
// these values is found when the intent starts.
constexpr StaticField kIntentFields[] = {
    {"ACTION_SEND", "android.intent.action.SEND"},
    {"EXTRA_SUBJECT", kExtraSubject},
    {"EXTRA_TEXT", kExtraText},
};

// Argument types for a log line, such as "(String, int)", or "()" for none.
std::string Types(std::span<const BridgeValue> args) {
  std::string out = "(";
  for (size_t i = 0; i < args.size(); ++i) out += std::string(i ? ", " : "") + args[i].typeName();
  return out + ")";
}

bool AreStrings(std::span<const BridgeValue> args, size_t count) {
  if (args.size() != count) return false;
  for (const BridgeValue& a : args)
    if (!a.string()) return false;
  return true;
}

}  // namespace

DesktopBridge::DesktopBridge(Log& log, Clipboard clipboard) : log_(log), clipboard_(std::move(clipboard)) {
  // These two live as long as the bridge, because Release ignores anything that is not an intent.
  Make(Thing::Kind::IntentClass, &intentClass_);
  Make(Thing::Kind::Activity, &activity_);
}

DesktopBridge::Thing& DesktopBridge::Make(Thing::Kind kind, ObjectHandle* handle) {
  *handle = ObjectHandle{nextId_++};
  // A kept node saves a new allocation and brings its old strings and extras along for their
  // capacity. Each field must therefore be reset below, and a field added to Thing needs a reset
  // here too.
  if (released_.empty()) return objects_.emplace(handle->id, Thing(kind)).first->second;
  Objects::node_type node = std::move(released_.back());
  released_.pop_back();
  // A node's key can be changed only while it is outside the map. The fresh id keeps old handles
  // to the reused object from finding it.
  node.key() = handle->id;
  Thing& t = node.mapped();
  t.kind = kind;
  t.action.clear();
  t.type.clear();
  // The entries stay in extras as spare room; only the first extraCount of them count.
  t.extraCount = 0;
  t.chooserTarget.reset();
  t.chooserTitle.clear();
  return objects_.insert(std::move(node)).position->second;
}

// Gives null for a value that is not an object and for a released one, whose id is no longer in
// the map.
DesktopBridge::Thing* DesktopBridge::Find(const BridgeValue& value) {
  const ObjectHandle* handle = value.object();
  if (!handle) return nullptr;
  auto it = objects_.find(handle->id);
  return it == objects_.end() ? nullptr : &it->second;
}

// The null it returns looks the same to the caller as a successful startActivity, so only the log
// tells them apart.
BridgeValue DesktopBridge::Fail(std::string line) {
  log_.Write("bridge: " + line);
  return {};
}

BridgeValue DesktopBridge::FindClass(std::string_view name) {
  if (name == kIntentClass) return intentClass_;
  return Fail("no class " + std::string(name));
}

BridgeValue DesktopBridge::GetStaticField(const BridgeValue& cls, std::string_view field) {
  Thing* c = Find(cls);
  if (!c || c->kind != Thing::Kind::IntentClass) return Fail("static field " + std::string(field) + " of a non-class");
  for (const StaticField& f : kIntentFields)
    if (f.name == field) return f.value;
  return Fail("no static field " + std::string(kIntentClass) + "." + std::string(field));
}

BridgeValue DesktopBridge::NewObject(const BridgeValue& cls) {
  Thing* c = Find(cls);
  if (!c || c->kind != Thing::Kind::IntentClass) return Fail("cannot construct a non-class");
  ObjectHandle handle;
  Make(Thing::Kind::Intent, &handle);
  return handle;
}

BridgeValue DesktopBridge::CallMethod(const BridgeValue& target, std::string_view method,
                                      std::span<const BridgeValue> args) {
  Thing* self = Find(target);
  if (!self)
    return Fail("call of " + std::string(method) + " on " +
                (target.object() ? "a released object" : target.typeName()));
  switch (self->kind) {
    case Thing::Kind::Intent:
      // The target is passed along as well, so that a setter can return the caller's own handle.
      return CallOnIntent(*self, target, method, args);
    case Thing::Kind::Activity:
      if (method == "startActivity") return StartActivity(args);
      return Fail("no method android.app.Activity." + std::string(method));
    case Thing::Kind::IntentClass:
      break;
  }
  return Fail("no instance method " + std::string(method) + " on the class " + std::string(kIntentClass));
}

BridgeValue DesktopBridge::CallOnIntent(Thing& intent, const BridgeValue& self, std::string_view method,
                                        std::span<const BridgeValue> args) {
  // Only a failure's log line needs the method's full name.
  auto name = [&] { return std::string(kIntentClass) + "." + std::string(method); };
  // The setters return the intent itself, as Java's do.
  if (method == "setAction" || method == "setType") {
    if (!AreStrings(args, 1)) return Fail(name() + " takes (String), not " + Types(args));
    (method == "setAction" ? intent.action : intent.type) = *args[0].string();
    return self;
  }
  if (method == "putExtra") {
    if (args.size() != 2 || !args[0].string() || !(args[1].string() || args[1].integer()))
      return Fail(name() + " takes (String, String) or (String, int), not " + Types(args));
    auto setValue = [&](std::string& to) {
      if (args[1].string()) {
        to = *args[1].string();
      } else {
        // Integers are stored as text: putExtra("n", 5) keeps "5".
        to = std::to_string(*args[1].integer());
      }
    };
    // A key already present gets its value replaced, so each key occurs once.
    for (size_t i = 0; i < intent.extraCount; ++i)
      if (intent.extras[i].first == *args[0].string()) {
        setValue(intent.extras[i].second);
        return self;
      }
    // Grows only when no spare entry is left. A reused intent with two old entries takes two new
    // keys in place, and the third adds an entry.
    if (intent.extraCount == intent.extras.size()) intent.extras.emplace_back();
    auto& [key, value] = intent.extras[intent.extraCount++];
    key = *args[0].string();
    setValue(value);
    return self;
  }
  return Fail("no method " + name());
}

BridgeValue DesktopBridge::CallStaticMethod(const BridgeValue& cls, std::string_view method,
                                            std::span<const BridgeValue> args) {
  Thing* c = Find(cls);
  if (!c || c->kind != Thing::Kind::IntentClass)
    return Fail("static call of " + std::string(method) + " on a non-class");
  auto name = [&] { return std::string(kIntentClass) + "." + std::string(method); };
  if (method != "createChooser") return Fail("no static method " + name());
  // The count is checked before an argument is read, and a null target stops the next test before
  // it reaches args[1].
  Thing* target = args.size() == 2 ? Find(args[0]) : nullptr;
  if (!target || target->kind != Thing::Kind::Intent || !args[1].string())
    return Fail(name() + " takes (Intent, String), not " + Types(args));
  ObjectHandle handle;
  Thing& chooser = Make(Thing::Kind::Intent, &handle);
  chooser.action = "android.intent.action.CHOOSER";
  // Kept as a handle, not a pointer, so StartActivity can notice that the wrapped intent was
  // released in the meantime.
  chooser.chooserTarget = *args[0].object();
  chooser.chooserTitle = *args[1].string();
  return handle;
}

BridgeValue DesktopBridge::StartActivity(std::span<const BridgeValue> args) {
  Thing* intent = args.size() == 1 ? Find(args[0]) : nullptr;
  if (!intent || intent->kind != Thing::Kind::Intent)
    return Fail("android.app.Activity.startActivity takes (Intent), not " + Types(args));
  // For a chooser, the intent it wraps is what gets recorded, and the chooser adds only its title.
  const Thing* offered = intent;
  if (intent->chooserTarget) {
    offered = Find(BridgeValue(*intent->chooserTarget));
    if (!offered) return Fail("android.app.Activity.startActivity: the chooser's intent was released");
  }
  // Written over the last one, whose strings keep their capacity.
  StartedIntent& started = lastStarted_ ? *lastStarted_ : lastStarted_.emplace();
  // Leaves chooserTitle alone, so it is set or cleared right after; otherwise the title of the
  // previous start would remain.
  SnapshotInto(*offered, started);
  if (intent->chooserTarget) {
    started.chooserTitle = intent->chooserTitle;
  } else {
    started.chooserTitle.clear();
  }
  ++startedCount_;
  if (started.chooserTitle.empty()) {
    log_.Write({"bridge: started ", started.action});
  } else {
    log_.Write({"bridge: started ", started.action, " via \"", started.chooserTitle, "\""});
  }
  // Set on each successful start, so it describes the latest one: true only if a clipboard
  // function was given and the intent carried text.
  copied_ = clipboard_ && !started.text.empty();
  if (copied_) clipboard_(started.text);
  return {};
}

void DesktopBridge::SnapshotInto(const Thing& intent, StartedIntent& s) const {
  s.action = intent.action;
  s.type = intent.type;
  // The record is reused, so an intent without these extras must not show those of the one before.
  s.subject.clear();
  s.text.clear();
  for (size_t i = 0; i < intent.extraCount; ++i) {
    const auto& [key, value] = intent.extras[i];
    if (key == kExtraSubject) s.subject = value;
    if (key == kExtraText) s.text = value;
  }
}

void DesktopBridge::Release(const BridgeValue& object) {
  Thing* thing = Find(object);
  // Classes and the activity are global on the far side too.
  if (!thing || thing->kind != Thing::Kind::Intent) return;
  // Taking the node out of the map makes the handle stale at once, whether or not the node is
  // kept. When four are already waiting, this one is freed on return.
  Objects::node_type node = objects_.extract(object.object()->id);
  if (released_.size() < kKeptReleased) released_.push_back(std::move(node));
}

}  // namespace ql
