// Tadpole game, the shooters: a marker placed by the spawner releases a shooter at its
// animation's release event; half a second later the shooter launches itself once at where the
// tadpole is then.
#pragma once

#include "platform/core/routine.h"
#include "platform/data/class_registry.h"
#include "platform/physics2d/physics2d.h"

namespace quillop {

// On the marker template.
class tadprojrctspowner : public ql::BehaviourOf<tadprojrctspowner> {
 public:
  static constexpr float kLinger = 1.5f;  // the marker stays this long after the release
  ql::TemplateRef projectEneny;           // the shooter
  // The marker's animation event: releases the shooter, once.
  void sownenemy();
  static void Describe(ql::ClassBuilder<tadprojrctspowner>& c);
};

// On the shooter template.
class TadProjEnemy : public ql::BehaviourOf<TadProjEnemy> {
 public:
  static constexpr float kAimDelay = 0.5f;
  static constexpr float kFlight = 4;  // gone this long after the launch

  float force = 0;
  ql::Vec2 PlayerPos{};        // the aim, taken at the launch
  ql::TemplateRef Ememydeath;  // placed where a follower was shot

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerEnter2D(const ql::Contact2D& contact) override;
  ql::Routine ShootPlayer();

  bool launched() const { return launched_; }
  ql::Rigidbody2D* body() const { return rb.get(); }
  static void Describe(ql::ClassBuilder<TadProjEnemy>& c);

 private:
  ql::Ref<ql::Rigidbody2D> rb;
  bool launched_ = false;
};

}  // namespace quillop
