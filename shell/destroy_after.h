// Removes its object a while after it starts: for one-shot effects such as a coin burst.
#pragma once

#include "platform/data/class_registry.h"

namespace quillop {

class DestroyAfter : public ql::BehaviourOf<DestroyAfter> {
 public:
  float seconds = 1;
  void OnStart() override;
  static void Describe(ql::ClassBuilder<DestroyAfter>& c);
};

}  // namespace quillop
