// Draws the content under its object smaller when the object's rect is too small for it: a block
// of `size` reference pixels, laid out from the rect's anchors, then fits. Every size, offset,
// corner radius and font size under the object scales by the same factor (1 at most, `minScale`
// at least), so a layout made for a tall phone fits a squarer screen whole, its parts apart.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/data/class_registry.h"
#include "platform/ui/rect.h"

namespace ql {

class FitContent : public BehaviourOf<FitContent> {
 public:
  Vec2 size{1080, 1920};  // reference pixels the content needs; 0 on an axis: not fitted on it
  float minScale = 0.5f;

  // The factor for the content of a rect `rect` (screen pixels) at `scale` screen pixels per
  // reference pixel.
  float Factor(const Rect& rect, float scale) const;

  static void Describe(ClassBuilder<FitContent>& c) {
    c.Field("size", &FitContent::size).Field("minScale", &FitContent::minScale);
  }
};

// The factor that the content under `o` is drawn at (1 without an enabled FitContent).
float ContentFactor(const Object& o, const Rect& rect, float scale);

}  // namespace ql
