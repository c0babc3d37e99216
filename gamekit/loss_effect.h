// The moment a round is lost, felt: a burst at the point of impact (a pop, a crash, sparks), a
// flash over the screen and a short shake of the main camera. It plays while the revive offer is
// still invisible (its FadeIn delay), and changes nothing the game reads: the shake moves the
// camera only while the picture is drawn.
#pragma once

#include <vector>

#include "platform/core/routine.h"
#include "platform/data/class_registry.h"

namespace quillop {

class LossEffect : public ql::BehaviourOf<LossEffect> {
 public:
  ql::TemplateRef burst;  // made at the point of impact; removes itself (DestroyAfter)
  ql::ObjectRef flash;    // an object whose Animator plays the flash (an Image over the play field)
  ql::ObjectRef hide;     // hidden at the loss (the popped balloon) and shown again by Restore
  float shake = 0.12f;    // the shake's largest offset, world units across the view (0: none)
  float shakeSeconds = 0.35f;

  void Play(ql::Vec3 at);
  void Restore();
  // Plays the scene's effect, if it has one: the games call this at their first fatal event.
  static void PlayIn(ql::Engine& engine, ql::Vec3 at);
  // After a revival: whatever the effect hid is back.
  static void RestoreIn(ql::Engine& engine);

  int32_t plays() const { return plays_; }
  static void Describe(ql::ClassBuilder<LossEffect>& c);

 private:
  ql::Routine Shake();
  ql::ObjectRef camera_;
  ql::Vec3 applied_{};  // the offset the camera carries now (only between step 6 and step 8)
  int32_t plays_ = 0;
};

}  // namespace quillop
