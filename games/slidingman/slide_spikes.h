// A scrolling row carrying one spike or one coin (its first child): it rises while the round
// runs, jumps back to the bottom above a height and shows its child again nine times in ten.
#pragma once

#include "platform/data/class_registry.h"

namespace quillop {

class Slidespikes : public ql::BehaviourOf<Slidespikes> {
 public:
  static constexpr float kShowChance = 0.9f;

  float movespeed = 0;      // world units per second, upward
  ql::Vec2 minmaxyvalue{};  // x: the height above which the row wraps; y: the height it wraps to
  ql::Vec2 startpos{};      // where the row stood when the scene started

  void OnStart() override;
  void OnUpdate() override;

  void showOrhide();
  // Puts the row back at its start; nothing in the game calls it.
  void Spikecnt();
  static void Describe(ql::ClassBuilder<Slidespikes>& c);

 private:
  void PutAtStart();
  ql::Vec2 pos_{};  // working value of the wrap
};

}  // namespace quillop
