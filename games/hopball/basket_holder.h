// On every basket: from 16 points some baskets bob up and down, and a basket left 10 units
// behind the ball is removed.
#pragma once

#include "games/hopball/hopball_ball.h"

namespace quillop {

class Basketholder : public ql::BehaviourOf<Basketholder> {
 public:
  static constexpr int32_t kBobFrom = 16;
  static constexpr float kBehind = 10;

  void OnCreate() override;
  void OnUpdate() override;

  bool updown() const { return updown_; }
  ql::Vec3 startPos() const { return startPos_; }
  static void Describe(ql::ClassBuilder<Basketholder>& c);

 private:
  ql::Ref<Hopball> hopball_;
  bool updown_ = false;
  ql::Vec3 startPos_{};
};

}  // namespace quillop
