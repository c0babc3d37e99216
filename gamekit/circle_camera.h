// A camera that follows one object sideways only: its y stays where the scene put it. The Circle
// and Hop ball games use it; Hop ball puts it back with resetcam on a revival.
#pragma once

#include "platform/data/class_registry.h"

namespace quillop {

class circlecamera : public ql::BehaviourOf<circlecamera> {
 public:
  static constexpr float kDepth = -10;

  ql::ObjectRef circle;  // the followed object
  float x = 0;           // the camera's horizontal offset from it

  void OnStart() override;
  void OnUpdate() override;
  void resetcam();

  ql::Vec3 startpos() const { return startpos_; }
  static void Describe(ql::ClassBuilder<circlecamera>& c);

 private:
  ql::Vec3 startpos_{};
};

}  // namespace quillop
