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
  // How far a revived ball stays off the floor and the ceiling, so it does not touch them at once.
  static constexpr float kReviveClearance = 0.15f;

  ql::Vec2 jumpforce{};        // set in the scene; scaled by power
  ql::Vec2 currentvelocity{};  // what speedcontroller last wrote
  float power = 0;
  // The course's corridor, from the scene: a ball whose centre leaves it is lost, as on a hazard.
  float corridorBottom = -5, corridorTop = 5, courseStart = 0;
  float radius = 0.35f;  // the ball's, so a revival keeps it clear of the walls

  Circle() : RoundControllerOf(RoundRules{"circlebest", /*backKeyPaysCoins=*/false, /*whitenOnSummary=*/true}) {}
  Circle(const Circle&) = default;

  void OnStart() override;
  void OnUpdate() override;
  void OnCollisionEnter2D(const ql::Contact2D& contact) override;
  void OnTriggerEnter2D(const ql::Contact2D& contact) override;

  void speedcontroller();
  void Continue() override;

  ql::Rigidbody2D* body() const { return rb.get(); }
  bool InsideCorridor(ql::Vec3 p) const;
  static void Describe(ql::ClassBuilder<Circle>& c);

 private:
  void Lose(const std::string& what);
  ql::Ref<ql::Rigidbody2D> rb;
};

}  // namespace quillop
