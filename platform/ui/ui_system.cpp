/*
 * Turns the frame's pointer state into button presses and slider values. DeliverUiEvents drops a
 * held control that can no longer act, lays out nodes_, then handles press, drag and release in
 * that order, so a tap that starts and ends within one frame still counts. pressed_ and dragged_
 * carry the gesture between frames, and a press sets at most one of them. The lookup helpers read
 * nodes_ as it stands, so a Collect must come first.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace ql {

namespace {
bool TakesInput(const UiNode& n) { return n.alpha > 0 && n.interactable; }

// Not limited to 0..1: a pointer left of the rect gives a negative fraction, which SetFromUser has
// to clamp.
float FractionAcross(const Rect& r, float x) { return r.width > 0 ? (x - r.x) / r.width : 0; }
}  // namespace

const UiNode* UiSystem::ControlAt(Vec2 pixel) const {
  // Backwards, because later nodes are drawn on top. Nodes without a usable control, such as a
  // plain image, let the press through unless they block.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    // A modal panel hides what lies under it, even while it is still fading in.
    if (it->blocks && it->rect.Contains(pixel)) return nullptr;
    if (!TakesInput(*it) || !it->rect.Contains(pixel)) continue;
    if (auto* b = it->object->Get<Button>(); b && b->live() && b->interactable) return &*it;
    if (auto* s = it->object->Get<Slider>(); s && s->live() && s->interactable) return &*it;
  }
  return nullptr;
}

bool UiSystem::OnModalPanel(Vec2 pixel) const {
  // Unlike ControlAt this also counts a press on a button inside the panel, so the whole gesture
  // is taken from the game there too.
  for (const UiNode& n : nodes_)
    if (n.blocks && n.rect.Contains(pixel)) return true;
  return false;
}

const UiNode* UiSystem::NodeOf(const Object& o) const {
  for (const UiNode& n : nodes_)
    if (n.object == &o) return &n;
  return nullptr;
}

void UiSystem::DeliverUiEvents(Engine& engine) {
  Input* input = engine.System<Input>();
  if (!input) return;
  // A control hidden or switched off while held loses the gesture, even if it comes back.
  if (Button* b = pressed_.get(); b && (!b->live() || !b->interactable)) {
    b->SetHeld(false);
    pressed_ = nullptr;
  }
  if (Slider* s = dragged_.get(); s && (!s->live() || !s->interactable)) dragged_ = nullptr;
  bool pressed = input->rawPressed(), released = input->rawReleased();
  // Layout walks every canvas, so it is skipped when nothing needs it; a held button needs none
  // until release.
  if (!pressed && !released && !(input->rawHeld() && dragged_)) return;
  walk_.Collect(engine, *screen_, nodes_);
  Vec2 at = input->pointerPosition();

  if (pressed) {
    if (OnModalPanel(at)) input->TakeGesture();
    if (Button* b = pressed_.get()) b->SetHeld(false);
    pressed_ = nullptr;
    dragged_ = nullptr;
    if (const UiNode* hit = ControlAt(at)) {
      if (auto* b = hit->object->Get<Button>(); b && b->live() && b->interactable) {
        pressed_ = b;
        b->SetHeld(true);
        // Acts now; the release branch skips actOnDown buttons, so one gesture presses once.
        if (b->actOnDown) b->Press();
      } else
        dragged_ = hit->object->Get<Slider>();
    }
  }
  // Also runs in the press frame, so the handle jumps to the pointer at once, and in the release
  // frame, before dragged_ is cleared.
  if (Slider* s = dragged_.get()) {
    const UiNode* n = NodeOf(s->object());
    if (n && TakesInput(*n) && s->live() && s->interactable)
      s->SetFromUser(FractionAcross(n->rect, at.x));
    else
      dragged_ = nullptr;
  }
  if (released) {
    Button* b = pressed_.get();
    if (b) b->SetHeld(false);
    pressed_ = nullptr;
    dragged_ = nullptr;
    if (b && b->live() && b->interactable) {
      const UiNode* n = NodeOf(b->object());
      // Tested against this frame's layout: sliding off the button before letting go cancels the
      // press.
      if (n && TakesInput(*n) && n->rect.Contains(at) && !b->actOnDown) b->Press();
    }
  }
}

std::optional<Vec2> UiSystem::FindControlCenter(Engine& engine, std::string_view binding) {
  walk_.Collect(engine, *screen_, nodes_);
  Rect screen = screen_->rect();
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    auto* b = it->object->Get<Button>();
    if (!b || !b->live() || !b->interactable || !TakesInput(*it) || !b->Matches(binding)) continue;
    if (!it->rect.Overlaps(screen)) continue;
    float x0 = std::max(it->rect.x, screen.x), x1 = std::min(it->rect.xMax(), screen.xMax());
    float y0 = std::max(it->rect.y, screen.y), y1 = std::min(it->rect.yMax(), screen.yMax());
    // The centre of the part on screen, unless another control lies over it there: then the
    // first point of a grid across the button that a press would reach.
    Vec2 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    // Compares addresses within nodes_, which holds because nothing collects again during the
    // search.
    if (ControlAt(centre) == &*it) return centre;
    constexpr int kGrid = 7;
    for (int gy = 0; gy < kGrid; ++gy)
      for (int gx = 0; gx < kGrid; ++gx) {
        // Samples cell centres, not edges: a span of 0 to 70 is tried at 5, 15 and so on to 65.
        Vec2 p{x0 + (x1 - x0) * (static_cast<float>(gx) + 0.5f) / kGrid,
               y0 + (y1 - y0) * (static_cast<float>(gy) + 0.5f) / kGrid};
        if (ControlAt(p) == &*it) return p;
      }
  }
  return std::nullopt;
}

}  // namespace ql
