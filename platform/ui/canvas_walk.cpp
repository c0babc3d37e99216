/*
 * Collect gathers the canvases that have no canvas above them and sorts them, then Visit descends
 * from each. A child starts as a copy of its parent's finished node, so rect, scale, alpha and
 * interactable flow downward by value and siblings cannot affect one another. canvases_ is scratch
 * space refilled on each call.
 */
#include "platform/ui/canvas_walk.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/fit_content.h"
#include "platform/ui/ui_rect.h"

namespace ql {

namespace {
bool UnderAnotherCanvas(const Object& o) {
  for (Object* p = o.parent(); p; p = p->parent())
    if (p->Get<Canvas>()) return true;
  return false;
}
}  // namespace

void CanvasWalk::Collect(Engine& engine, const Screen& screen, std::vector<UiNode>& out) {
  out.clear();
  canvases_.clear();
  engine.ForEachOfType(typeid(Canvas), [&](Behaviour& b) {
    // A nested canvas is reached by the outer one's Visit; listing it here too would enter its
    // objects twice.
    if (!UnderAnotherCanvas(b.object())) canvases_.push_back(static_cast<Canvas*>(&b));
  });
  // Insertion sort: stable, in place, and there are only a few canvases.
  for (size_t i = 1; i < canvases_.size(); ++i)
    for (size_t j = i; j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j)
      std::swap(canvases_[j - 1], canvases_[j]);
  for (Canvas* c : canvases_) {
    UiNode root;
    root.rect = c->RootRect(screen);
    root.scale = Canvas::ScaleFor(screen);
    Visit(c->object(), root, out, true);
  }
}

void CanvasWalk::Visit(Object& o, const UiNode& parent, std::vector<UiNode>& out, bool canvasRoot) {
  if (!o.activeInHierarchy() || o.pendingDestroy()) return;
  UiNode node = parent;
  node.object = &o;
  // Not inherited: a child button that blocked would stop the hit test before it could be pressed.
  node.blocks = false;
  // The canvas object itself spans the root rect whatever UiRect it carries.
  if (!canvasRoot)
    if (auto* r = o.Get<UiRect>()) node.rect = r->Resolve(parent.rect, parent.scale);
  // The object's own rect was resolved at parent.scale; only what lies under it shrinks.
  node.scale *= ContentFactor(o, node.rect, parent.scale);
  if (auto* g = o.Get<CanvasGroup>(); g && g->enabled()) {
    node.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    node.interactable = node.interactable && g->interactable;
    node.blocks = g->blocksPresses;
  }
  out.push_back(node);
  for (size_t i = 0; i < o.childCount(); ++i) Visit(*o.child(i), node, out, false);
}

}  // namespace ql
