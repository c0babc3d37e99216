// Step 4 of the frame: pointer presses on buttons and drags on sliders, from the frame's Input.
// The input is not consumed: game code sees the same press in its own OnUpdate, unless the press
// began on a modal panel (a CanvasGroup that blocksPresses): that whole gesture is the UI's.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/screen.h"
#include "platform/ui/slider.h"

namespace ql {

class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(Screen& screen) : screen_(&screen) {}

  Screen& screen() const { return *screen_; }

  void DeliverUiEvents(Engine& engine) override;

  // A screen pixel where a tap presses the topmost live, shown, interactable Button bound to
  // `binding` ("Class.operation", "show:NAME", "hide:NAME", "toggle:NAME"): the centre of its
  // part on screen, or another point of it when a control lies over the centre. Nothing when no
  // such button can be reached.
  std::optional<Vec2> FindControlCenter(Engine& engine, std::string_view binding);

 private:
  // The topmost control under the pointer that takes input.
  const UiNode* ControlAt(Vec2 pixel) const;
  const UiNode* NodeOf(const Object& o) const;
  bool OnModalPanel(Vec2 pixel) const;

  Screen* screen_;
  CanvasWalk walk_;
  std::vector<UiNode> nodes_;
  Ref<Button> pressed_;
  Ref<Slider> dragged_;
};

}  // namespace ql
