// A control that returns to the hub.
#pragma once

#include "platform/data/class_registry.h"

namespace quillop {

class Rotate : public ql::BehaviourOf<Rotate> {
 public:
  float speed = 30;  // set by scenes; no logic reads it
  void loadscene();
  static void Describe(ql::ClassBuilder<Rotate>& c);
};

}  // namespace quillop
