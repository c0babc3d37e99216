/*
 * Computes rects on demand by climbing the parents, without the list that CanvasWalk builds.
 * ScreenRectOn asks ParentRect for the enclosing rect, which calls ScreenRectOn again on the
 * nearest UiRect above.
 */
#include "platform/ui/ui_rect.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace ql {

// Anchors that span the parent stretch the rect: with a parent 1080 wide at x 0, anchors 0 and 1,
// sizeDelta.x -40, pivot 0.5 and scale 1, the width is 1040 and x is 20.
Rect UiRect::Resolve(const Rect& parent, float scale) const {
  float ax0 = parent.x + parent.width * anchorMin.x, ax1 = parent.x + parent.width * anchorMax.x;
  float ay0 = parent.y + parent.height * anchorMin.y, ay1 = parent.y + parent.height * anchorMax.y;
  float w = (ax1 - ax0) + sizeDelta.x * scale;
  float h = (ay1 - ay0) + sizeDelta.y * scale;
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * scale;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * scale;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

namespace {
Rect ParentRect(const Object& o, const Screen& screen) {
  for (Object* p = o.parent(); p; p = p->parent()) {
    if (auto* r = p->Get<UiRect>()) return r->ScreenRectOn(screen);
    if (auto* c = p->Get<Canvas>()) return c->RootRect(screen);
  }
  // Nothing above has a UiRect or a Canvas, so the whole screen is the parent.
  return screen.rect();
}
}  // namespace

Rect UiRect::ScreenRectOn(const Screen& screen) const {
  Rect parent = ParentRect(object(), screen);
  return Resolve(parent, Canvas::ScaleFor(screen));
}

Rect UiRect::ScreenRect() const {
  if (auto* ui = engine().System<UiSystem>()) return ScreenRectOn(ui->screen());
  static const Screen reference(static_cast<int>(Canvas::kReferenceWidth), static_cast<int>(Canvas::kReferenceHeight));
  return ScreenRectOn(reference);
}

}  // namespace ql
