// A value between minValue and maxValue, dragged along the width of its rect. A change made by the
// user calls onChange ("Class.operation") on the target; SetValue from code calls nothing.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/data/class_registry.h"

namespace ql {

class Slider : public BehaviourOf<Slider> {
 public:
  // Kept whole and assigned to when reused, so its strings keep their storage across scene loads.
  static constexpr bool kReusedByAssignment = true;
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  ObjectRef target;      // no target: the slider's own object
  std::string onChange;  // "Class.operation"
  bool interactable = true;
  Color trackColor{0.3f, 0.3f, 0.35f, 1};
  Color fillColor{0.35f, 0.7f, 1, 1};
  Color handleColor = Color::White();

  void SetValue(float v);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  // The user moved the handle to a fraction of the width: clamps, and calls onChange on a change.
  void SetFromUser(float fraction);

  static void Describe(ClassBuilder<Slider>& c) {
    c.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("target", &Slider::target)
        .Field("onChange", &Slider::onChange)
        .Field("interactable", &Slider::interactable)
        .Field("trackColor", &Slider::trackColor)
        .Field("fillColor", &Slider::fillColor)
        .Field("handleColor", &Slider::handleColor);
  }

 private:
  float Clamp(float v) const;
};

}  // namespace ql
