/*
 * Two effects timed by unscaledDeltaTime. Show starts a countdown that OnUpdate turns into
 * CanvasGroup alpha; Play restarts a clock that OnUpdate turns into a sideways offset. Both
 * updates return early when idle.
 */
#include "platform/ui/toast.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_rect.h"

namespace ql {

void Toast::OnStart() {
  // Show may have run before the start; its message must stay visible.
  if (!showing()) SetAlpha(0);
}

void Toast::Show(std::string_view text) {
  if (Label* l = object().Get<Label>()) l->SetText(text);
  left_ = seconds;
  SetAlpha(1);
}

void Toast::OnUpdate() {
  if (!showing()) return;
  left_ = std::max(0.0f, left_ - engine().time().unscaledDeltaTime);
  float fade = seconds * 0.25f;
  // With seconds 1.6 the fade is 0.4, so left_ 0.2 gives alpha 0.5.
  SetAlpha(fade > 0 ? std::min(1.0f, left_ / fade) : (left_ > 0 ? 1.0f : 0.0f));
}

void Toast::SetAlpha(float alpha) {
  if (CanvasGroup* g = object().Get<CanvasGroup>()) g->alpha = alpha;
}

void Toast::Describe(ClassBuilder<Toast>& c) { c.Field("seconds", &Toast::seconds); }

void Shake::Play() {
  UiRect* r = object().Get<UiRect>();
  if (!r) return;
  // A replay in mid-shake keeps the first base; reading the displaced x would make the control
  // drift.
  if (!playing()) baseX_ = r->anchoredPosition.x;
  elapsed_ = 0;
}

void Shake::OnUpdate() {
  if (!playing()) return;
  UiRect* r = object().Get<UiRect>();
  if (!r) return;
  elapsed_ += engine().time().unscaledDeltaTime;
  if (!playing()) {
    r->anchoredPosition.x = baseX_;
    return;
  }
  float t = elapsed_ / seconds;
  // Four sine swings under a linear decay: at t = 1/16 an amplitude of 18 gives 16.875.
  r->anchoredPosition.x = baseX_ + amplitude * (1 - t) * std::sin(t * 6.2831853f * 4);
}

void Shake::Describe(ClassBuilder<Shake>& c) {
  c.Field("seconds", &Shake::seconds).Field("amplitude", &Shake::amplitude);
}

}  // namespace ql
