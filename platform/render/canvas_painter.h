// Paints every canvas over the world, in the UI room's draw order: per object its Image, then its
// Slider, then its Label. Alpha is the product of the CanvasGroups above; nothing at alpha 0 draws.
#pragma once

#include <vector>

#include "platform/render/geometry_batch.h"
#include "platform/render/shape_geometry.h"
#include "platform/ui/canvas_walk.h"

namespace ql {

class Engine;
class Log;
class TextPainter;
class Image;
class Slider;
class Label;

class CanvasPainter {
 public:
  // Returns the number of labels drawn.
  int Paint(Engine& engine, const Screen& screen, GeometryBatch& out, TextPainter& text);

 private:
  void PaintImage(const Image& image, const UiNode& node, GeometryBatch& out);
  void PaintSlider(const Slider& slider, const UiNode& node, GeometryBatch& out);
  bool PaintLabel(const Label& label, const UiNode& node, GeometryBatch& out, TextPainter& text, Log& log);
  void Fill(GeometryBatch& out, Vec2 centre, Color8 c);

  CanvasWalk walk_;
  std::vector<UiNode> nodes_;
  ShapeBuffer shape_;
  float shrink_ = 1;  // the node drawn now lies under a held button
};

}  // namespace ql
