// The boot scene's behaviour: reads the other scenes' files one a frame while it shows, so no
// game pauses to read at its first opening, and opens the hub two seconds after it starts.
#pragma once

#include "platform/data/class_registry.h"

namespace quillop {

class preloader : public ql::BehaviourOf<preloader> {
 public:
  void OnStart() override;
  void OnUpdate() override;
  void loadScene();
  static void Describe(ql::ClassBuilder<preloader>& c);
};

}  // namespace quillop
