/*
 * Tints the badge's image toward flash when the runner's flag changes, then fades it back to the
 * colour saved at creation.
 */
#include "games/slidingman/slide_badge.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace quillop {

void SlideBadge::OnCreate() {
  image_ = object().Get<ql::Image>();
  if (ql::Image* i = image_.get()) base_ = i->color;
  // Starting from the current flag keeps the first update from taking a flag already set for a
  // tap.
  if (SlideMan* man = runner.get()) lastFlag_ = man->flag();
}

void SlideBadge::OnUpdate() {
  ql::Image* image = image_.get();
  SlideMan* man = runner.get();
  if (!image || !man) return;
  if (man->flag() != lastFlag_) {
    lastFlag_ = man->flag();
    glow_ = 1;
  } else if (glow_ == 0) {
    // The frame that brought glow_ to 0 already wrote the base colour.
    return;
  } else {
    glow_ = std::max(0.0f, glow_ - engine().time().deltaTime / kFadeSeconds);
  }
  float t = glow_ * kStrength;
  image->color = {base_.r + (flash.r - base_.r) * t, base_.g + (flash.g - base_.g) * t,
                  base_.b + (flash.b - base_.b) * t, base_.a + (flash.a - base_.a) * t};
}

void SlideBadge::Describe(ql::ClassBuilder<SlideBadge>& c) {
  c.Field("runner", &SlideBadge::runner).Field("flash", &SlideBadge::flash);
}

}  // namespace quillop
