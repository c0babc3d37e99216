// The Colour jump game's world: the camera that rises with the ball, the obstacles that go once
// the ball is well past them, and the spinning parts.
#pragma once

#include "games/colour/player.h"

namespace quillop {

// On the camera: rises with the ball while the round runs, ends the round when the ball falls
// more than 10 below it, and follows the falling ball once the round is over and after a revival
// until the next tap.
class followcam : public ql::BehaviourOf<followcam> {
 public:
  static constexpr float kFallLimit = 10, kAboveFallenBall = 2;
  ql::ObjectRef Player;
  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<followcam>& c);
};

// On the root of every obstacle: removed once the ball is more than 6 above it.
class obstacle : public ql::BehaviourOf<obstacle> {
 public:
  static constexpr float kBehind = 6;
  void OnStart() override;
  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<obstacle>& c);

 private:
  ql::Ref<player> Player;
};

// On every spinning part: turns about its own z axis.
class rotatecolor : public ql::BehaviourOf<rotatecolor> {
 public:
  float rotationspeed = 0;  // degrees per second; the sign gives the direction
  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<rotatecolor>& c);
};

}  // namespace quillop
