// Tadpole game, the controls and looks around the rules: the start control that answers the
// first drag, the tadpole's body turning to face where it swims, and a ripple where the finger
// goes down.
#pragma once

#include <string>

#include "platform/data/class_registry.h"
#include "platform/ui/rect.h"

namespace quillop {

// The start control: the first drag over the screen calls `operation` on `target`, once.
class TadStartDrag : public ql::BehaviourOf<TadStartDrag> {
 public:
  static constexpr bool kReusedByAssignment = true;  // a reload keeps its string's storage
  ql::ObjectRef target;
  std::string operation;  // "Class.operation"
  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<TadStartDrag>& c);

 private:
  bool fired_ = false;
};

// Turns its object (the tadpole's body, with the tail) so that the head leads where the parent
// swims; the tail trails behind.
class TadFacing : public ql::BehaviourOf<TadFacing> {
 public:
  float turnSpeed = 540;  // degrees per second
  void OnStart() override;
  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<TadFacing>& c);

 private:
  ql::Vec3 last_{};
  // A tadpole swimming straight reads and sets the same turn each frame, whose arc tangents and
  // sines cost more than the rest of its frame: the last rotation read with its angle, and the
  // last angle set with the rotation it gave.
  bool read_ = false, set_ = false;
  ql::Quat readRotation_, setRotation_;
  float readAngle_ = 0, setAngle_ = 0;
};

// Tap feedback: moves its object to where the finger went down and plays its animation.
class TadRipple : public ql::BehaviourOf<TadRipple> {
 public:
  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<TadRipple>&) {}
};

// On the camera: zooms and shifts it so the pond (its half-extents, shores included) fills the
// safe area, above a docked banner and below a notch, on any screen shape.
class TadPondFit : public ql::BehaviourOf<TadPondFit> {
 public:
  float halfWidth = 2.85f, halfHeight = 6.15f;
  void OnStart() override { Fit(); }
  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<TadPondFit>& c);

 private:
  void Fit();
  ql::Rect fitted_{};
  ql::Vec2 screen_{};
};

// Where the pointer is, in the world plane z = 0; false without a main camera or input.
bool PointerInWorld(ql::Engine& engine, ql::Vec3* out);

}  // namespace quillop
