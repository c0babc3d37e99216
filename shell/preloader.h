// The boot scene's behaviour: opens the hub two seconds after the boot scene starts.
#pragma once

#include "platform/data/class_registry.h"

namespace quillop {

class preloader : public ql::BehaviourOf<preloader> {
 public:
  void OnStart() override;
  void loadScene();
  static void Describe(ql::ClassBuilder<preloader>& c);
};

}  // namespace quillop
