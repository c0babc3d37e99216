/*
 * Turns the nodes collected by the canvas walk into shapes and text pictures in a geometry batch.
 * Paint takes the nodes in order, tracks the held button they lie under, and hands the visible
 * ones to PaintImage, PaintSlider and PaintLabel. The first two build shapes around the origin in
 * shape_, which is shared and so cleared before each use, and Fill moves them into place. Held
 * content gets a shrunken rect; shrink_ carries the same factor to sizes that do not come from the
 * rect.
 */
#include "platform/render/canvas_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/text_painter.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace ql {

namespace {
Color8 WithAlpha(const Color& c, float alpha) { return ToColor8({c.r, c.g, c.b, c.a * alpha}); }
constexpr float kHeldShade = 0.78f, kHeldScale = 0.95f;

bool IsUnder(const Object& o, const Object& ancestor) {
  for (const Object* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

// The rect drawn `shrink` times as large about `centre`: a held button's content moves in with it.
Rect Shrunk(const Rect& r, Vec2 centre, float shrink) {
  Vec2 c = r.center();
  // With centre.x at 100 and a shrink of 0.95, a rect centred at 140 and 40 wide moves to 138 and
  // becomes 38 wide.
  Vec2 moved{centre.x + (c.x - centre.x) * shrink, centre.y + (c.y - centre.y) * shrink};
  float w = r.width * shrink, h = r.height * shrink;
  return {moved.x - w * 0.5f, moved.y - h * 0.5f, w, h};
}
}  // namespace

int CanvasPainter::Paint(Engine& engine, const Screen& screen, GeometryBatch& out, TextPainter& text) {
  walk_.Collect(engine, screen, nodes_);
  int labels = 0;
  const Object* held = nullptr;  // a held button: it and everything under it draw pushed in
  Vec2 heldCentre{};
  for (const UiNode& node : nodes_) {
    Object& o = *node.object;
    // The first node outside the held button's subtree ends the effect, which relies on the nodes
    // under a button following it without a gap.
    if (held && !IsUnder(o, *held)) held = nullptr;
    // While one button is held, buttons under it are not looked at, so the shrink is applied once.
    if (!held)
      if (const Button* b = o.Get<Button>(); b && b->held()) {
        held = &o;
        heldCentre = node.rect.center();
      }
    if (node.alpha <= 0) continue;
    shrink_ = held ? kHeldScale : 1;
    UiNode drawn = node;
    if (held) drawn.rect = Shrunk(node.rect, heldCentre, kHeldScale);
    if (auto* image = o.Get<Image>(); image && image->enabled()) PaintImage(*image, drawn, out);
    if (auto* slider = o.Get<Slider>(); slider && slider->enabled()) PaintSlider(*slider, drawn, out);
    if (auto* label = o.Get<Label>(); label && label->enabled())
      if (PaintLabel(*label, drawn, out, text, engine.log())) ++labels;
  }
  shrink_ = 1;
  return labels;
}

void CanvasPainter::Fill(GeometryBatch& out, Vec2 centre, Color8 c) {
  out.BeginShape(c.a < 255);
  // Read before the points go in, since the shape's indices count from 0 and need this offset.
  int base = out.vertexCount();
  for (Vec2 p : shape_.points) out.AddVertex(centre.x + p.x, centre.y + p.y, c);
  if (shape_.convex) return out.AddConvexPolygon(base, static_cast<int>(shape_.points.size()));
  for (size_t i = 0; i + 2 < shape_.indices.size(); i += 3)
    out.AddTriangle(base + shape_.indices[i], base + shape_.indices[i + 1], base + shape_.indices[i + 2]);
}

void CanvasPainter::PaintImage(const Image& image, const UiNode& node, GeometryBatch& out) {
  Color color = image.color;
  Vec2 size{node.rect.width, node.rect.height};
  // A held button reads as pushed in: darker, and (with its content, in Paint) a little smaller.
  if (const Button* b = node.object->Get<Button>(); b && b->held())
    color = {color.r * kHeldShade, color.g * kHeldShade, color.b * kHeldShade, color.a};
  Color8 c = WithAlpha(color, node.alpha);
  if (c.a == 0 || node.rect.empty()) return;
  shape_.Clear();
  if (image.shape == "circle") {
    float d = std::min(size.x, size.y);
    AddEllipse(shape_, {d, d}, SegmentsForRadius(d * 0.5f));
  } else if (image.cornerRadius > 0) {
    // The rect already carries the shrink but the radius does not: 10 at a scale of 2 under a held
    // button gives 19.
    float r = image.cornerRadius * node.scale * shrink_;
    AddRoundedBox(shape_, size, r, SegmentsForRadius(r));
  } else {
    AddBox(shape_, size);
  }
  Fill(out, node.rect.center(), c);
}

void CanvasPainter::PaintSlider(const Slider& slider, const UiNode& node, GeometryBatch& out) {
  const Rect& r = node.rect;
  if (r.empty()) return;
  float trackHeight = r.height * 0.35f;
  float t = slider.normalizedValue();
  // For a rect at x = 100, 200 wide and 40 high with t = 0.25, the track is 14 high, the handle's
  // centre is at 150 and the fill is 50 wide about 125.
  float handleX = r.x + r.width * t;
  float cy = r.y + r.height * 0.5f;

  shape_.Clear();
  int segments = SegmentsForRadius(trackHeight * 0.5f);
  AddRoundedBox(shape_, {r.width, trackHeight}, trackHeight * 0.5f, segments);
  Fill(out, {r.x + r.width * 0.5f, cy}, WithAlpha(slider.trackColor, node.alpha));
  if (t > 0) {
    shape_.Clear();
    AddRoundedBox(shape_, {r.width * t, trackHeight}, trackHeight * 0.5f, segments);
    Fill(out, {r.x + r.width * t * 0.5f, cy}, WithAlpha(slider.fillColor, node.alpha));
  }
  shape_.Clear();
  AddEllipse(shape_, {r.height, r.height}, SegmentsForRadius(r.height * 0.5f));
  Fill(out, {handleX, cy}, WithAlpha(slider.handleColor, node.alpha));
}

bool CanvasPainter::PaintLabel(const Label& label, const UiNode& node, GeometryBatch& out, TextPainter& text,
                               Log& log) {
  Color8 tint = WithAlpha(label.color, node.alpha);
  if (tint.a == 0) return false;
  int pixelSize = static_cast<int>(std::lround(label.fontSize * node.scale));
  const TextPicture* pic = text.PictureFor(label, pixelSize, log);
  if (!pic) return false;
  // A picture with its own colours is drawn with white, which leaves them as they are, while the
  // alpha still fades it.
  if (!pic->tintable) tint = {255, 255, 255, tint.a};
  const Rect& r = node.rect;
  // A pushed-in label keeps its picture and draws it a little smaller.
  float w = static_cast<float>(pic->width) * shrink_, h = static_cast<float>(pic->height) * shrink_;
  char ha = label.alignment.empty() ? 'c' : label.alignment[0];
  char va = label.verticalAlignment.empty() ? 'm' : label.verticalAlignment[0];
  // Just the first letter counts: l and r pick a side, and anything else centres. In the next line
  // y runs upward, so t measures from yMax.
  float x = ha == 'l' ? r.x : ha == 'r' ? r.xMax() - w : r.x + (r.width - w) * 0.5f;
  float y = va == 'b' ? r.y : va == 't' ? r.yMax() - h : r.y + (r.height - h) * 0.5f;
  // Whole pixels keep glyphs crisp.
  out.DrawTexture(pic->texture, std::round(x), std::round(y), w, h, tint);
  return true;
}

}  // namespace ql
