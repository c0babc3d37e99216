#include "platform/ui/fade_in.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"

namespace ql {

void FadeIn::OnEnable() {
  elapsed_ = 0;
  Apply();
}

void FadeIn::OnUpdate() {
  // Once the fade is done the group is left alone, until the next enable.
  if (live()) return;
  elapsed_ += engine().time().unscaledDeltaTime;
  Apply();
}

void FadeIn::Apply() {
  CanvasGroup* group = object().Get<CanvasGroup>();
  if (!group) return;
  const float fade = seconds - delay;
  // Once live it is whole: the rounding of the sums could leave it a hair short of 1 for good.
  if (live())
    group->alpha = 1;
  else
    group->alpha = fade > 0 ? std::clamp((elapsed_ - delay) / fade, 0.0f, 1.0f) : 0.0f;
  group->interactable = live();
}

void FadeIn::Describe(ClassBuilder<FadeIn>& c) { c.Field("seconds", &FadeIn::seconds).Field("delay", &FadeIn::delay); }

}  // namespace ql
