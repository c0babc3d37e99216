/*
 * Reads the text and alpha of an object from the components it carries.
 */
#include "platform/ui/ui_queries.h"

#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ql {

// The pointer leads into the label itself, so it must not be kept beyond the label's life.
const std::string* TextOf(const Object& object) {
  if (auto* l = object.Get<Label>()) return &l->text;
  return nullptr;
}

std::optional<float> AlphaOf(const Object& object) {
  if (auto* g = object.Get<CanvasGroup>()) return g->alpha;
  if (auto* l = object.Get<Label>()) return l->color.a;
  if (auto* i = object.Get<Image>()) return i->color.a;
  return std::nullopt;
}

}  // namespace ql
