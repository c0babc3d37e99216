// A runner: its on-screen half toggles its place flag; every frame it slides toward the place
// the flag names and faces the way it went. Spikes end the round, coins are picked up.
#pragma once

#include "platform/physics2d/physics2d.h"
#include "platform/render/sprite_renderer.h"
#include "round/round_controller.h"

namespace quillop {

class SlideMan : public ql::BehaviourOf<SlideMan> {
 public:
  static constexpr float kSlideRate = 10;  // the lerp factor is frame time times this, at most 1

  bool firstside1player = false;  // the left runner's place flag
  bool firstside2player = false;  // the right runner's place flag
  bool lplayer = false;           // this is the left runner
  ql::TemplateRef pointbreak;     // the burst where a coin was picked up
  ql::Vec2 xpos{};                // distance from x = 0: x while the flag is clear, y while it is set

  void OnCreate() override;
  void OnUpdate() override;
  void OnTriggerEnter2D(const ql::Contact2D& contact) override;

  void Leftbutton();
  void rightbutton();

  bool flag() const { return lplayer ? firstside1player : firstside2player; }
  // The x this runner slides toward.
  float targetX() const;
  static void Describe(ql::ClassBuilder<SlideMan>& c);

 private:
  ql::Ref<ql::SpriteRenderer> sprite_;
};

}  // namespace quillop
