/*
 * Works out which renderers the camera sees, combines that per object and tells behaviours about
 * changes. Update numbers the view, AnswerRenderers refreshes each live renderer's answer, and
 * SettleObjects runs only if something differs. Answers are kept on the renderers themselves,
 * while the per-object state lives in entries indexed by object slot. Callbacks come last, after
 * the tables are settled.
 */
#include "platform/render/visibility.h"

#include <algorithm>
#include <optional>

#include "platform/core/engine.h"
#include "platform/render/camera_view.h"
#include "platform/render/render_component.h"

namespace ql {

namespace {

// Equal boxes get the same answer from Sees (a NaN never compares equal, so it is asked again).
bool SameBounds(const Bounds& a, const Bounds& b) { return a.min == b.min && a.max == b.max; }

}  // namespace

// Slots are reused, so the whole id has to match: an old id must not get the answer of the slot's
// new object.
bool VisibilityTracker::IsVisible(ObjectId id) const {
  if (!id.valid() || id.index >= entries_.size()) return false;
  const Entry& e = entries_[id.index];
  return e.tracked && e.id == id && e.visible;
}

// May grow the vector, so a reference from an earlier call must not be used after the next one.
VisibilityTracker::Entry& VisibilityTracker::EntryFor(ObjectId id) {
  if (id.index >= entries_.size()) entries_.resize(id.index + 1);
  Entry& e = entries_[id.index];
  if (!e.tracked) {
    e = Entry{};
    e.tracked = true;
    tracked_.push_back(id.index);
  } else if (!(e.id == id)) {
    // The slot's object was destroyed and the slot reused: the old one is gone, nothing to tell it.
    e.visible = false;
    // Passes count from 1, so 0 never matches the current pass and the new object is tallied
    // afresh.
    e.stamp = 0;
  }
  e.id = id;
  return e;
}

void VisibilityTracker::Update(Engine& engine, const std::vector<RenderComponent*>& renderers, uint64_t listRevision,
                               const CameraView* view) {
  // A view that returns after a pass without a camera gets a new number even if it is equal. That
  // pass set the answers to false without touching seenView_, so the old number would keep them
  // false.
  if (view && !(hadView_ && *view == lastView_)) {
    ++viewNumber_;
    lastView_ = *view;
  }
  hadView_ = view != nullptr;
  bool changed = AnswerRenderers(renderers, view);
  // A renderer that left the list is no longer asked, so only the revision reveals that it has
  // gone.
  if (listRevision != listRevision_ || !settled_) changed = true;
  listRevision_ = listRevision;
  settled_ = true;
  // The same live renderers of the same objects with the same answers: no object changes.
  if (changed) SettleObjects(engine, renderers);
}

bool VisibilityTracker::AnswerRenderers(const std::vector<RenderComponent*>& renderers, const CameraView* view) {
  bool changed = false;
  std::optional<FlatViewTest> flat;
  if (view && view->Flat()) flat.emplace(*view);
  // Runs through the whole list even after a change is found, because SettleObjects reads every
  // live renderer's answer.
  for (RenderComponent* r : renderers) {
    const bool live = r->live();
    if (live != r->seenLive_) {
      r->seenLive_ = live;
      changed = true;
    }
    if (!live) continue;
    const bool was = r->visible_;
    if (!view) {
      r->visible_ = false;
    } else {
      const Bounds b = r->bounds();
      if (r->seenView_ != viewNumber_ || !SameBounds(b, r->seenBounds_)) {
        r->visible_ = flat ? flat->Sees(b) : view->SeesAny(b);
        r->seenBounds_ = b;
        r->seenView_ = viewNumber_;
      }
    }
    const ObjectId id = r->object().id();
    if (was != r->visible_ || !(id == r->seenObject_)) {
      r->seenObject_ = id;
      changed = true;
    }
  }
  return changed;
}

void VisibilityTracker::SettleObjects(Engine& engine, const std::vector<RenderComponent*>& renderers) {
  ++pass_;
  order_.clear();
  shown_.clear();
  hidden_.clear();
  for (RenderComponent* r : renderers) {
    if (!r->seenLive_) continue;
    ObjectId id = r->object().id();
    Entry& e = EntryFor(id);
    if (e.stamp != pass_) {
      e.stamp = pass_;
      e.seenNow = false;
      order_.push_back(id.index);
    }
    // One visible renderer is enough: answers false, true, false make the object visible.
    e.seenNow = e.seenNow || r->visible_;
  }
  for (uint32_t slot : order_) {
    Entry& e = entries_[slot];
    if (e.seenNow != e.visible) (e.seenNow ? shown_ : hidden_).push_back(e.id);
    e.visible = e.seenNow;
  }
  // Objects whose renderers all went away this pass.
  for (size_t i = 0; i < tracked_.size();) {
    Entry& e = entries_[tracked_[i]];
    if (e.stamp == pass_) {
      ++i;
      continue;
    }
    // Reached when the object's last live renderer was disabled, removed or hidden with it;
    // deliver later drops the objects that are inactive or gone.
    if (e.visible) hidden_.push_back(e.id);
    e.tracked = false;
    // The last slot moves into this place, so i stays put to examine it next.
    tracked_[i] = tracked_.back();
    tracked_.pop_back();
  }
  // The swaps above scramble the order of tracked_; sorting by slot makes the delivery order
  // independent of it.
  std::sort(hidden_.begin(), hidden_.end(), [](ObjectId a, ObjectId b) { return a.index < b.index; });

  // Callbacks may add renderers, destroy objects or move things: the lists above are settled.
  auto deliver = [&](ObjectId id, bool visible) {
    Object* o = engine.Get(id);
    if (!o || o->pendingDestroy() || !o->activeInHierarchy()) return;
    // The size is read again on each turn, since a callback may change the component list.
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
