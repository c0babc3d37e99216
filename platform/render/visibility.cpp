#include "platform/render/visibility.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/camera_view.h"
#include "platform/render/render_component.h"

namespace ql {

bool VisibilityTracker::IsVisible(ObjectId id) const {
  auto it = entries_.find(Key(id));
  return it != entries_.end() && it->second.visible;
}

void VisibilityTracker::Update(Engine& engine, const std::vector<RenderComponent*>& renderers,
                               const CameraView* view) {
  ++pass_;
  order_.clear();
  shown_.clear();
  hidden_.clear();
  for (RenderComponent* r : renderers) {
    if (!r->live()) continue;
    r->visible_ = view && view->Sees(r->bounds());
    ObjectId id = r->object().id();
    Entry& e = entries_[Key(id)];
    if (e.stamp != pass_) {
      e.id = id;
      e.stamp = pass_;
      e.seenNow = false;
      order_.push_back(Key(id));
    }
    e.seenNow = e.seenNow || r->visible_;
  }
  for (uint64_t key : order_) {
    Entry& e = entries_[key];
    if (e.seenNow != e.visible) (e.seenNow ? shown_ : hidden_).push_back(e.id);
    e.visible = e.seenNow;
  }
  // Objects whose renderers all went away this pass.
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    if (e.stamp == pass_) {
      ++it;
      continue;
    }
    if (e.visible) hidden_.push_back(e.id);
    it = entries_.erase(it);
  }
  // Those found by the map sweep come in hash order; deliver them in object order instead.
  std::sort(hidden_.begin(), hidden_.end(), [](ObjectId a, ObjectId b) { return a.index < b.index; });

  // Callbacks may add renderers, destroy objects or move things: the lists above are settled.
  auto deliver = [&](ObjectId id, bool visible) {
    Object* o = engine.Get(id);
    if (!o || o->pendingDestroy() || !o->activeInHierarchy()) return;
    for (size_t i = 0; i < o->components().size(); ++i) {
      Behaviour* b = o->component(i);
      if (!b->live()) continue;
      if (visible)
        b->OnBecameVisible();
      else
        b->OnBecameInvisible();
    }
  };
  for (ObjectId id : shown_) deliver(id, true);
  for (ObjectId id : hidden_) deliver(id, false);
}

}  // namespace ql
