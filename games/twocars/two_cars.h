// A car of the Two cars game: its control flips it between its two lanes, it slides to the
// chosen lane, picks up coins and ends the round on an obstacle.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/data/class_registry.h"

namespace quillop {

class TwoCars : public ql::BehaviourOf<TwoCars> {
 public:
  static constexpr float kSlideRate = 10;  // fraction of the way to the lane per second

  bool firstlane1car = false;  // the left car's lane: false its first, true its second
  bool firstlane2car = false;  // the right car's lane, likewise
  bool lcar = false;           // this is the left car
  ql::Vec2 xpos{};             // lane offsets from the centre line: x the first lane's, y the second's
  ql::TemplateRef pointbreak;  // burst where a coin was picked up

  void OnUpdate() override;
  void OnTriggerEnter2D(const ql::Contact2D& contact) override;
  void Leftbutton();
  void rightbutton();

  // The x of the lane this car is heading for, and of its other lane.
  float TargetX() const { return LaneX(lane()); }
  float OtherLaneX() const { return LaneX(!lane()); }
  static void Describe(ql::ClassBuilder<TwoCars>& c);

 private:
  bool lane() const { return lcar ? firstlane1car : firstlane2car; }
  float LaneX(bool second) const { return (lcar ? -1.0f : 1.0f) * (second ? xpos.y : xpos.x); }
};

// Turns a car's body toward the way it is sliding: on a child of the car, it reads the car's
// sideways speed and leans into it.
class CarTilt : public ql::BehaviourOf<CarTilt> {
 public:
  float degreesPerUnit = 4;  // degrees of turn per unit per second of sideways speed
  float maxDegrees = 32;

  void OnUpdate() override;
  float angle() const { return angle_; }
  static void Describe(ql::ClassBuilder<CarTilt>& c);

 private:
  float lastX_ = 0;
  bool seen_ = false;
  float angle_ = 0;
  // The turn last set, and the rotation it gave: while the car keeps its lane the same turn is
  // worked out every frame.
  bool turned_ = false;
  float turnedAngle_ = 0;
  ql::Quat turnedRotation_;
};

}  // namespace quillop
