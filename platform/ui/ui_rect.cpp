/*
 * Resolves a rect against its parent's, which it finds by climbing the tree. ParentFrame and
 * FrameOf call each other upward until a Canvas or an object with no parent, then apply each
 * UiRect and content factor on the way back down. Rect first, factor second is also the order in
 * CanvasWalk::Visit, so change the two together.
 */
#include "platform/ui/ui_rect.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fit_content.h"
#include "platform/ui/ui_system.h"

namespace ql {

Rect UiRect::Resolve(const Rect& parent, float scale) const {
  float ax0 = parent.x + parent.width * anchorMin.x, ax1 = parent.x + parent.width * anchorMax.x;
  float ay0 = parent.y + parent.height * anchorMin.y, ay1 = parent.y + parent.height * anchorMax.y;
  float w = (ax1 - ax0) + sizeDelta.x * scale;
  float h = (ay1 - ay0) + sizeDelta.y * scale;
  // Parent 0 to 1080, anchors and pivot 0.5, anchoredPosition.x 100, sizeDelta.x 200, scale 1: px
  // is 640, w is 200 and the left edge is 540.
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * scale;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * scale;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

namespace {
// The rect that o's children are laid out in, and their scale, as the canvas walk finds them.
struct Frame {
  Rect rect;
  float scale;
};

Frame ParentFrame(const Object& o, const Screen& screen);

Frame FrameOf(const Object& o, const Screen& screen) {
  Frame f{screen.rect(), Canvas::ScaleFor(screen)};
  float parentScale = f.scale;
  if (auto* c = o.Get<Canvas>()) {
    f.rect = c->RootRect(screen);  // the canvas spans its root rect whatever UiRect it carries
  } else {
    f = ParentFrame(o, screen);
    // Kept apart from f.scale because the object's own rect and its factor are both worked out at
    // the scale above it.
    parentScale = f.scale;
    if (auto* r = o.Get<UiRect>()) f.rect = r->Resolve(f.rect, parentScale);
  }
  f.scale *= ContentFactor(o, f.rect, parentScale);
  return f;
}

Frame ParentFrame(const Object& o, const Screen& screen) {
  if (const Object* p = o.parent()) return FrameOf(*p, screen);
  return {screen.rect(), Canvas::ScaleFor(screen)};
}
}  // namespace

Rect UiRect::ScreenRectOn(const Screen& screen) const {
  Frame parent = ParentFrame(object(), screen);
  return Resolve(parent.rect, parent.scale);
}

Rect UiRect::ScreenRect() const {
  if (auto* ui = engine().System<UiSystem>()) return ScreenRectOn(ui->screen());
  static const Screen reference(static_cast<int>(Canvas::kReferenceWidth), static_cast<int>(Canvas::kReferenceHeight));
  return ScreenRectOn(reference);
}

}  // namespace ql
