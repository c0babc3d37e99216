/*
 * Each update rebuilds the position from the target's x plus the offset, the camera's current y
 * and a fixed depth, so no error builds up between frames.
 */
#include "gamekit/circle_camera.h"

#include "platform/core/object.h"

namespace quillop {

void circlecamera::OnStart() { startpos_ = object().position(); }

void circlecamera::OnUpdate() {
  ql::Object* target = circle.get();
  // Without a target the camera stays put.
  if (!target) return;
  object().SetPosition({target->position().x + x, object().position().y, kDepth});
}

void circlecamera::resetcam() { object().SetPosition(startpos_); }

void circlecamera::Describe(ql::ClassBuilder<circlecamera>& c) {
  c.Field("circle", &circlecamera::circle)
      .Field("x", &circlecamera::x)
      .Field("startpos", &circlecamera::startpos_)
      .Op<&circlecamera::resetcam>("resetcam");
}

}  // namespace quillop
