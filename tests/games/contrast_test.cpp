// Every text against what is behind it, from the scenes as they load at 1080 x 2340: the label's
// colour (and any rich-text colours) over the images drawn before it under its centre, over the
// topmost flat sprite there (the play field) or the camera's background. Hidden panels and marks are shown for the
// measurement. Text above 24 reference pixels needs 3:1, smaller text 4.5:1 (the WCAG contrast ratio).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui.h"

namespace quillop::test {
namespace {

float Linear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
float Luminance(const ql::Color& c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }
ql::Color Over(const ql::Color& top, const ql::Color& under) {
  float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}
float Ratio(const ql::Color& a, const ql::Color& b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

void ShowAll(ql::Object& o) {
  o.SetActive(true);
  for (size_t i = 0; i < o.childCount(); ++i) ShowAll(*o.child(i));
}

bool Covers(const ql::UiNode& n, const ql::Image& image, ql::Vec2 p) {
  if (!n.rect.Contains(p)) return false;
  if (image.shape != "circle") return true;
  ql::Vec2 c = n.rect.center();
  float r = std::min(n.rect.width, n.rect.height) * 0.5f;
  return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) <= r * r;
}

struct Finding {
  std::string label;
  float ratio, needed;
};

class Contrast : public GameFixture {
 protected:
  std::string PathOf(const ql::Object& o) { return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name(); }
  // The world's colour under a pixel: the topmost sprite whose bounds hold it (orthographic
  // cameras), else the background. Rotated sprites count by their bounds.
  ql::Color WorldAt(ql::Vec2 pixel, ql::Color background) {
    ql::Camera* cam = ql::Camera::Main(engine());
    if (!cam || !cam->orthographic) return background;
    ql::Vec3 p = cam->ScreenToWorldPoint({pixel.x, pixel.y, 10});
    const ql::SpriteRenderer* top = nullptr;
    engine().ForEachOfType(typeid(ql::SpriteRenderer), [&](ql::Behaviour& b) {
      auto& s = static_cast<ql::SpriteRenderer&>(b);
      ql::Bounds bounds = s.bounds();
      if (!s.live() || p.x < bounds.min.x || p.x > bounds.max.x || p.y < bounds.min.y || p.y > bounds.max.y) return;
      if (!top || s.sortingOrder >= top->sortingOrder) top = &s;
    });
    return top ? Over(top->color * top->materialColor, background) : background;
  }
  // Every label of the loaded scene whose contrast falls short.
  std::vector<Finding> ShortLabels() {
    ql::Engine& e = engine();
    std::vector<ql::Object*> canvases;
    e.ForEachOfType(typeid(ql::Canvas), [&](ql::Behaviour& b) { canvases.push_back(&b.object()); });
    for (ql::Object* c : canvases) ShowAll(*c);
    ql::Color world{0, 0, 0, 1};
    if (ql::Camera* cam = ql::Camera::Main(e)) world = cam->backgroundColor;
    ql::CanvasWalk walk;
    std::vector<ql::UiNode> nodes;
    walk.Collect(e, ql::Camera::ScreenOf(e), nodes);
    std::vector<Finding> out;
    std::vector<ql::TextRun> runs;
    for (size_t i = 0; i < nodes.size(); ++i) {
      const ql::Label* label = nodes[i].object->Get<ql::Label>();
      if (!label || !label->enabled()) continue;
      const ql::Vec2 at = nodes[i].rect.center();
      ql::Color behind = WorldAt(at, world);
      for (size_t j = 0; j <= i; ++j)  // an image on the label's own object draws before it
        if (const ql::Image* image = nodes[j].object->Get<ql::Image>(); image && image->enabled())
          if (Covers(nodes[j], *image, at)) behind = Over(image->color, behind);
      const float needed = label->fontSize > 24 ? 3.0f : 4.5f;
      std::vector<ql::Color> inks{label->color};
      ql::SplitTextRuns(label->text, dynamic_cast<const ql::RichLabel*>(label) != nullptr, false, runs);
      for (const ql::TextRun& r : runs)
        if (r.colored) inks.push_back(r.color);
      for (const ql::Color& ink : inks)
        if (float ratio = Ratio(Over(ink, behind), behind); ratio < needed)
          out.push_back({PathOf(*nodes[i].object), ratio, needed});
    }
    return out;
  }
};

TEST_F(Contrast, EveryLabelOfEverySceneReadsAgainstWhatIsBehindIt) {
  for (int scene = 1; scene <= 11; ++scene) {
    Open(scene);
    for (const Finding& f : ShortLabels())
      ADD_FAILURE() << "scene " << scene << ": " << f.label << " " << f.ratio << ":1, needs " << f.needed << ":1";
  }
}

}  // namespace
}  // namespace quillop::test
