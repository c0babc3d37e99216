/*
 * Shrinks by the tighter axis and never enlarges: a rect 540 wide at scale 1 gives 0.5 for size.x
 * 1080.
 */
#include "platform/ui/fit_content.h"

#include <algorithm>

namespace ql {

float FitContent::Factor(const Rect& rect, float scale) const {
  if (scale <= 0) return 1;
  float f = 1;
  if (size.x > 0) f = std::min(f, rect.width / (size.x * scale));
  if (size.y > 0) f = std::min(f, rect.height / (size.y * scale));
  // The inner min keeps clamp's bounds in order; crossed bounds are undefined behaviour.
  return std::clamp(f, std::min(minScale, 1.0f), 1.0f);
}

float ContentFactor(const Object& o, const Rect& rect, float scale) {
  const FitContent* fit = o.Get<FitContent>();
  return fit && fit->enabled() ? fit->Factor(rect, scale) : 1;
}

}  // namespace ql
