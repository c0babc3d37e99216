// Lays out every live canvas into a flat list in draw order: canvases by sortingOrder then
// creation, each one depth first in child order, so a later entry is drawn over earlier ones.
// The UI system hit-tests this list and the renderer paints it, so both agree on what is on top.
#pragma once

#include <vector>

#include "platform/ui/rect.h"
#include "platform/ui/screen.h"

namespace ql {

class Engine;
class Object;
class Canvas;

struct UiNode {
  Object* object = nullptr;
  Rect rect;                 // screen pixels
  float alpha = 1;           // product of the CanvasGroups above and on this object
  bool interactable = true;  // no CanvasGroup above or on it says otherwise
  float scale = 1;           // screen pixels per reference pixel
  bool blocks = false;       // a modal panel's own rect: presses on it go no further down
};

class CanvasWalk {
 public:
  // Fills `out`; hidden objects and everything under them are left out.
  void Collect(Engine& engine, const Screen& screen, std::vector<UiNode>& out);

 private:
  void Visit(Object& o, const UiNode& parent, std::vector<UiNode>& out, bool canvasRoot);
  std::vector<Canvas*> canvases_;
};

}  // namespace ql
