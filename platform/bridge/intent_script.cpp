/*
 * Answers a script path from the desktop bridge's intent record, keeping two empty answers apart:
 * nullopt for a path it does not know, a null value for a known field before any intent has
 * started.
 */
#include "platform/bridge/intent_script.h"

namespace ql {

std::optional<BridgeValue> IntentPath(const DesktopBridge& bridge, std::string_view rest) {
  if (rest == "count") return std::optional<BridgeValue>(std::in_place, bridge.startedCount());
  constexpr std::string_view kLast = "last.";
  if (!rest.starts_with(kLast)) return std::nullopt;
  std::string_view field = rest.substr(kLast.size());
  const std::optional<StartedIntent>& last = bridge.lastStarted();
  const std::string* value = nullptr;
  // The name is matched before `last` is tested, so an unknown field gives nullopt whether or not
  // an intent exists.
  if (field == "action")
    value = last ? &last->action : nullptr;
  else if (field == "type")
    value = last ? &last->type : nullptr;
  else if (field == "subject")
    value = last ? &last->subject : nullptr;
  else if (field == "text")
    value = last ? &last->text : nullptr;
  else if (field == "chooser")
    value = last ? &last->chooserTitle : nullptr;
  else
    return std::nullopt;
  return value ? BridgeValue(*value) : BridgeValue();
}

}  // namespace ql
