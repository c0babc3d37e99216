// A panel that opens over play fades in and takes no input until it is fully shown, so a tap
// meant for the game cannot land on a control that has just appeared under the finger.
// Needs a CanvasGroup on the same object; every enable starts the fade again. A `delay` keeps the
// panel invisible for the first part of its seconds (a game's moment of loss plays there), so
// the time before it takes a press stays `seconds`.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/data/class_registry.h"

namespace ql {

class FadeIn : public BehaviourOf<FadeIn> {
 public:
  float seconds = 0.5f;  // of real time, so a paused or slowed game still opens its panel
  float delay = 0;       // of those seconds, spent fully transparent before the fade starts

  void OnEnable() override;
  void OnUpdate() override;
  // With a hair of slack: sixty frames of 1/60 s add up to just under one second in floats.
  bool live() const { return elapsed_ + 1e-4f >= seconds; }

  static void Describe(ClassBuilder<FadeIn>& c);

 private:
  void Apply();
  float elapsed_ = 0;
};

}  // namespace ql
