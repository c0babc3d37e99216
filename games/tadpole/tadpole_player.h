// Tadpole game, the player: the tadpole swims towards the finger around a small pond, takes
// points for coins and dies on bars, followers and shooters. Its behaviour is also the round
// controller; the hazards are in tad_spawner.h and tad_shooter.h.
#pragma once

#include "round/round_controller.h"

namespace quillop {

class Tadpole : public RoundControllerOf<Tadpole, float> {
 public:
  // The pond: the tadpole never leaves it.
  static constexpr float kPondHalfWidth = 2.4f, kPondHalfHeight = 6.0f;

  float speed = 0;              // the most the tadpole swims towards the pointer, units per second
  ql::TemplateRef PlayerDeath;  // placed where the tadpole died

  Tadpole() : RoundControllerOf(RoundRules{"TadBest"}) { gameover = true; }
  Tadpole(const Tadpole&) = default;

  void OnCreate() override;
  void OnStart() override {}  // the best was read when the tadpole was created
  void OnUpdate() override;
  void OnTriggerEnter2D(const ql::Contact2D& contact) override;

  // The start operation, bound to the first drag.
  void dragtostart();
  void Continue() override;

  static void Describe(ql::ClassBuilder<Tadpole>& c);

 protected:
  void OnTapToStart() override { StartHazards(); }

 private:
  void Steer();
  // One bar of each kind, then the point, shooter and follower cycles.
  void StartHazards();
};

// The tadpole's tail: a second trigger that breaks the points it touches, paying nothing.
class TadPoleLine : public ql::BehaviourOf<TadPoleLine> {
 public:
  ql::TemplateRef pointbreak;  // burst placed where a point broke
  void OnTriggerEnter2D(const ql::Contact2D& contact) override;
  static void Describe(ql::ClassBuilder<TadPoleLine>& c);
};

// On the death effect: gone 2 s after it starts.
class TadDeathEffect : public ql::BehaviourOf<TadDeathEffect> {
 public:
  static constexpr float kLifetime = 2;
  void OnStart() override;
  static void Describe(ql::ClassBuilder<TadDeathEffect>&) {}
};

// Moves `from` straight towards `to` by at most `maxStep`, landing on it when it is nearer.
ql::Vec3 MoveTowards(ql::Vec3 from, ql::Vec3 to, float maxStep);

}  // namespace quillop
