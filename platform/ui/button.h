// A control that acts when pressed: a pointer release inside it after going down inside it, or,
// with actOnDown, the moment the pointer goes down inside it (timing controls).
// It calls a registered operation on its target object, or shows, hides or toggles the target.
// Its look comes from an Image on the same object and Labels under it.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/data/class_registry.h"

namespace ql {

class Button : public BehaviourOf<Button> {
 public:
  // Kept whole and assigned to when reused, so its strings keep their storage across scene loads.
  static constexpr bool kReusedByAssignment = true;
  ObjectRef target;             // no target: the button's own object
  std::string action = "call";  // "call", "show", "hide", "toggle"
  std::string operation;        // "Class.operation", for "call"
  bool interactable = true;
  bool actOnDown = false;  // act as the pointer goes down, not when it is released

  // What a press does; the UI system calls it, tests and code may too.
  void Press();
  int pressCount() const { return pressCount_; }
  // True while a gesture that began on it is held: the renderer draws it pressed.
  bool held() const { return held_; }
  void SetHeld(bool held) { held_ = held; }
  // "Class.operation" for a call button, "show:NAME" / "hide:NAME" / "toggle:NAME" for the others.
  bool Matches(std::string_view binding) const;

  static void Describe(ClassBuilder<Button>& c) {
    c.Field("target", &Button::target)
        .Field("action", &Button::action)
        .Field("operation", &Button::operation)
        .Field("interactable", &Button::interactable)
        .Field("actOnDown", &Button::actOnDown)
        .Op<&Button::Press>("Press");
  }

 private:
  Object* targetObject() const;
  int pressCount_ = 0;
  bool held_ = false;
};

}  // namespace ql
