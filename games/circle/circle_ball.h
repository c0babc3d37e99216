// Circle game: taps bounce the ball rightwards through an endless course of track segments.
// The ball's behaviour is also the round controller.
#pragma once

#include "platform/physics2d/physics2d.h"
#include "round/round_controller.h"

namespace quillop {

class Circle : public RoundControllerOf<Circle, float> {
 public:
  // Every tap replaces the ball's velocity with this one before the tap's force acts.
  static constexpr float kTapSpeedMin = 2, kTapSpeedMax = 2;
  // Gravity on once launched; the ball hangs with 0 before the first tap and after a revival.
  static constexpr float kFlyingGravity = 1;

  ql::Vec2 jumpforce{};        // set in the scene; scaled by power
  ql::Vec2 currentvelocity{};  // what speedcontroller last wrote
  float power = 0;

  Circle() : RoundControllerOf(RoundRules{"circlebest", /*backKeyPaysCoins=*/false, /*whitenOnSummary=*/true}) {}
  Circle(const Circle&) = default;

  void OnStart() override;
  void OnUpdate() override;
  void OnCollisionEnter2D(const ql::Contact2D& contact) override;
  void OnTriggerEnter2D(const ql::Contact2D& contact) override;

  void speedcontroller();
  void Continue() override;

  ql::Rigidbody2D* body() const { return rb.get(); }
  static void Describe(ql::ClassBuilder<Circle>& c);

 private:
  ql::Ref<ql::Rigidbody2D> rb;
};

}  // namespace quillop
