// A transparency group: its alpha multiplies everything drawn under its object. A group at alpha 0
// still lays out, but nothing under it draws or takes input.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/data/class_registry.h"

namespace ql {

class CanvasGroup : public BehaviourOf<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;  // false: controls under it take no input
  // A modal panel: every press on its rect is the panel's, even while it fades in, and the game
  // under it does not see that gesture.
  bool blocksPresses = false;

  static void Describe(ClassBuilder<CanvasGroup>& c) {
    c.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksPresses", &CanvasGroup::blocksPresses);
  }
};

}  // namespace ql
