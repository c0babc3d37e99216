// Dash ball game: the ball runs to and fro along a straight strip of ground (along z), turned by
// taps, while obstacles sweep across it from +x. The ball's behaviour is also the round
// controller; play begins on its own once the strip has risen into place.
#pragma once

#include "platform/render/particle_system.h"
#include "round/round_controller.h"

namespace quillop {

class dashball : public RoundControllerOf<dashball, int32_t> {
 public:
  static constexpr float kProbeLength = 0.5f;  // ground must lie this close below the centre
  static constexpr float kFallSpeed = 20;
  static constexpr float kRevivalSpeed = 5;
  static constexpr float kScoreBeat = 2;   // seconds per point
  static constexpr float kCheckRearm = 2;  // seconds before the swing divisor may advance again

  float speed = 7;
  bool touchdisable = false;
  ql::Ref<ql::ParticleSystem> coinparticle;
  int32_t scoretoscalecameraincrease = 20;
  int32_t scoretoscalecamera = 20;
  bool checkenable = true;

  dashball() : RoundControllerOf(RoundRules{"Dashbest"}) {}
  dashball(const dashball&) = default;

  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter3D(const ql::Contact3D& contact) override;

  void Addscore(int32_t amt);
  void Continue() override;

  ql::Vec3 direction() const { return direction_; }
  bool directionreturn() const { return directionreturn_; }
  // The strip has risen: taps steer and the score clock counts.
  bool fieldReady() const;
  static void Describe(ql::ClassBuilder<dashball>& c);

 private:
  ql::Routine countscore();
  ql::Routine waitandeneblecheck();
  void ProbeGround();

  ql::Vec3 direction_{};
  bool directionreturn_ = false;
};

}  // namespace quillop
