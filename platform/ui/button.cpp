/*
 * Carries out a button's action on its target and tells whether a binding text describes that
 * action.
 */
#include "platform/ui/button.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/ui/bound_operation.h"

namespace ql {

Object* Button::targetObject() const {
  Object* t = target.get();
  return t ? t : &object();
}

void Button::Press() {
  // Counted before the action is looked at, so a press that fails or has an unknown action counts
  // too.
  ++pressCount_;
  Object* t = targetObject();
  if (action == "call") {
    if (!operation.empty()) CallBoundOperation(*t, operation, "Button", object().name());
  } else if (action == "show") {
    t->SetActive(true);
  } else if (action == "hide") {
    t->SetActive(false);
  } else if (action == "toggle") {
    t->SetActive(!t->activeSelf());
  } else {
    engine().log().Write("Button \"" + object().name() + "\": unknown action \"" + action + "\"");
  }
}

bool Button::Matches(std::string_view binding) const {
  if (action == "call") return !operation.empty() && binding == operation;
  // "show:Menu" splits into "show" and "Menu"; later colons stay in the name.
  size_t colon = binding.find(':');
  if (colon == std::string_view::npos || binding.substr(0, colon) != action) return false;
  // Reads target directly, without the fallback to the button's own object, so a button with no
  // target matches no such text.
  Object* t = target.get();
  return t && binding.substr(colon + 1) == t->name();
}

}  // namespace ql
