// The look of the Two cars road: lane markings that scroll while the round runs, and the pad at
// the foot of each half of the screen that shows which car it steers and where a tap sends it.
#pragma once

#include <string>

#include "games/twocars/two_cars.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "round/round_controller.h"

namespace quillop {

// Moves its object down at `speed` while the round runs, wrapping every `period` units, so
// markings repeated every `period` scroll for ever.
class RoadScroll : public ql::BehaviourOf<RoadScroll> {
 public:
  ql::Ref<RoundController> round;
  float speed = 2.75f;
  float period = 1.2f;

  void OnUpdate() override;
  float offset() const { return offset_; }
  static void Describe(ql::ClassBuilder<RoadScroll>& c);

 private:
  float offset_ = 0;
};

// On a half's pad: the arrow toward the car's other lane, and a flash whenever the car is sent.
class CarPad : public ql::BehaviourOf<CarPad> {
 public:
  ql::Ref<TwoCars> car;
  ql::Ref<ql::Image> glow;   // flashes on a lane change
  ql::Ref<ql::Label> arrow;  // points where the next tap sends the car
  float restAlpha = 0.25f;
  float fadePerSecond = 3;

  void OnUpdate() override;
  float flash() const { return flash_; }
  static void Describe(ql::ClassBuilder<CarPad>& c);

 private:
  float lastTarget_ = 0;
  bool seen_ = false;
  float flash_ = 0;
};

}  // namespace quillop
