// Where a UI object sits inside its parent's rect. All lengths are reference pixels; anchors are
// fractions of the parent rect. The parent rect is the nearest ancestor's UiRect, or the canvas.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/data/class_registry.h"
#include "platform/ui/screen.h"

namespace ql {

class UiRect : public BehaviourOf<UiRect> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};   // of the pivot, from the pivot's point in the anchor rect
  Vec2 sizeDelta{100, 100};  // added to the anchor rect's size

  // In screen pixels on the UI system's screen (a 1080 x 1920 one when there is no UI system).
  Rect ScreenRect() const;
  Rect ScreenRectOn(const Screen& screen) const;
  // This rect inside `parent` (screen pixels) at `scale` screen pixels per reference pixel.
  Rect Resolve(const Rect& parent, float scale) const;

  static void Describe(ClassBuilder<UiRect>& c) {
    c.Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("anchoredPosition", &UiRect::anchoredPosition)
        .Field("sizeDelta", &UiRect::sizeDelta);
  }
};

}  // namespace ql
