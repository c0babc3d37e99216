// Two cars game: two cars, one control each, change lanes to dodge falling obstacles and catch
// coins. Twocarobstspowner is the round controller and drops the objects; carobstacle is on every
// falling object.
#pragma once

#include <array>
#include <vector>

#include "round/round_controller.h"

namespace quillop {

class Twocarobstspowner : public RoundControllerOf<Twocarobstspowner, float> {
 public:
  static constexpr bool kReusedByAssignment = true;  // a reload keeps its lists' storage
  static constexpr float kDropHeight = 5;
  static constexpr const char* kSpawnRoutine = "spownobject";

  std::vector<ql::TemplateRef> BlueGo;    // dropped into the left half
  std::vector<ql::TemplateRef> OrangeGo;  // dropped into the right half
  float startwait = 0;                    // from the start of the routine to its first drop
  float spownwait = 0;                    // between two drops

  Twocarobstspowner() : RoundControllerOf(RoundRules{"Twocarbest"}) {}
  Twocarobstspowner(const Twocarobstspowner&) = default;
  Twocarobstspowner& operator=(const Twocarobstspowner&) = default;  // reused by assignment: the same as a copy

  void OnUpdate() override;
  void Continue() override;
  ql::Routine spownobject();

  // A car's coin: the contract's pickup, bursting with the car's own effect.
  void PickUpCarCoin(ql::Object& coinObject, const ql::TemplateRef& burst);
  // A car's obstacle: GameOver still sees gameover clear on the first hit.
  void CarHitObstacle(ql::Vec3 at);

  static void Describe(ql::ClassBuilder<Twocarobstspowner>& c);

 protected:
  void OnTapToStart() override { StartSpawning(); }

 private:
  // Keeps a single spawning routine alive, however often the round is started.
  void StartSpawning();
  // One drop into a half: side +1 is the right half, -1 the left.
  void Drop(const std::vector<ql::TemplateRef>& templates, float side);
  std::array<float, 2> xposition_{0.5f, 1.5f};  // drop lanes' distances from the centre line
};

// A falling obstacle or coin: barely moves in its first frame, then falls at its own speed, and
// rushes off at 10 units a second while the round is over.
class carobstacle : public ql::BehaviourOf<carobstacle> {
 public:
  static constexpr float kFirstSpeed = 0.01f, kRushSpeed = 10, kBottom = -5;
  static constexpr float kCruiseMin = 2.5f, kCruiseMax = 3;

  float speed = 1;  // this frame's fall speed, units per second

  void OnCreate() override;
  void OnUpdate() override;
  float value() const { return value_; }
  static void Describe(ql::ClassBuilder<carobstacle>& c);

 private:
  float value_ = 0;  // the cruising speed, drawn when created
};

}  // namespace quillop
