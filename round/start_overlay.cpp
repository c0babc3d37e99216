/*
 * Polls the round each frame and deactivates its own object once gameover is false; an unset round
 * leaves it showing.
 */
#include "round/start_overlay.h"

#include "platform/core/object.h"

namespace quillop {

void StartOverlay::OnUpdate() {
  if (RoundController* r = round.get(); r && !r->gameover) object().SetActive(false);
}

void StartOverlay::Describe(ql::ClassBuilder<StartOverlay>& c) { c.Field("round", &StartOverlay::round); }

}  // namespace quillop
