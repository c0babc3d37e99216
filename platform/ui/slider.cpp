/*
 * Keeps a slider's value in range and converts between it and the fraction of the track.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/bound_operation.h"

namespace ql {

// The ends may be given in reverse: from 10 to 0, a fraction of 0.25 sets 7.5, and normalizedValue
// turns that back into 0.25.
float Slider::Clamp(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  return std::clamp(v, lo, hi);
}

void Slider::SetValue(float v) { value = Clamp(v); }

float Slider::normalizedValue() const {
  float span = maxValue - minValue;
  return span == 0 ? 0 : std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

void Slider::SetFromUser(float fraction) {
  float v = Clamp(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
  if (v == value) return;
  value = v;
  if (onChange.empty()) return;
  Object* t = target.get();
  CallBoundOperation(t ? *t : object(), onChange, "Slider", object().name());
}

}  // namespace ql
