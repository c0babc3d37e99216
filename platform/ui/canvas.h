// The root of a screen-space overlay, drawn after the world. Layout is in reference pixels of a
// 1080 x 1920 portrait screen, scaled to match the real screen's width.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/data/class_registry.h"
#include "platform/ui/screen.h"

namespace ql {

class Canvas : public BehaviourOf<Canvas> {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  int32_t sortingOrder = 0;  // canvases draw in this order, then in creation order
  bool fitSafeArea = false;  // lay children out in the safe area instead of the whole screen

  // Screen pixels per reference pixel.
  static float ScaleFor(const Screen& screen) { return screen.width() / kReferenceWidth; }
  Rect RootRect(const Screen& screen) const { return fitSafeArea ? screen.safeArea() : screen.rect(); }

  static void Describe(ClassBuilder<Canvas>& c) {
    c.Field("sortingOrder", &Canvas::sortingOrder).Field("fitSafeArea", &Canvas::fitSafeArea);
  }
};

}  // namespace ql
