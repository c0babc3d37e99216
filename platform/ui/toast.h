// A short message over the screen ("Not enough coins"): shown at full opacity, then faded out.
// Lives on an object with a Label and a CanvasGroup; hidden (alpha 0) when idle, so it never
// takes a press.
#pragma once

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/data/class_registry.h"

namespace ql {

class Toast : public BehaviourOf<Toast> {
 public:
  float seconds = 1.6f;  // shown, of real time; the last quarter fades

  void OnStart() override;
  void OnUpdate() override;
  void Show(std::string_view text);
  bool showing() const { return left_ > 0; }

  static void Describe(ClassBuilder<Toast>& c);

 private:
  void SetAlpha(float alpha);
  float left_ = 0;
};

// Jiggles its UiRect sideways for a moment: the "no" of a control that cannot act.
class Shake : public BehaviourOf<Shake> {
 public:
  float seconds = 0.35f;
  float amplitude = 18;  // reference pixels

  void Play();
  void OnUpdate() override;
  bool playing() const { return elapsed_ < seconds; }

  static void Describe(ClassBuilder<Shake>& c);

 private:
  float elapsed_ = 1e9f;
  float baseX_ = 0;
};

}  // namespace ql
