/*
 * Fades the hint according to the ball's state; a direction of exactly zero means no tap has set
 * it moving since the start or a revival.
 */
#include "games/dashball/dash_ui.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/ui.h"

namespace quillop {

void DashHint::OnUpdate() {
  ql::CanvasGroup* group = object().Get<ql::CanvasGroup>();
  const dashball* b = ball.get();
  if (!group || !b) return;
  const bool show = b->fieldReady() && !b->gameover && b->direction() == ql::Vec3{};
  const float step = kFadePerSecond * engine().time().deltaTime;
  // A full fade takes a quarter of a second.
  group->alpha = std::clamp(group->alpha + (show ? step : -step), 0.0f, 1.0f);
}

void DashHint::Describe(ql::ClassBuilder<DashHint>& c) { c.Field("ball", &DashHint::ball); }

}  // namespace quillop
