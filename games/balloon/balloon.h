// Balloon game: drag the balloon sideways to dodge waves of falling blocks; every wave leaves
// one lane free. The balloon's behaviour is also the round controller.
#pragma once

#include <vector>

#include "round/round_controller.h"

namespace quillop {

class Balloon : public RoundControllerOf<Balloon, float> {
 public:
  static constexpr bool kReusedByAssignment = true;  // a reload keeps its lists' storage
  static constexpr float kHalfWidth = 2.35f, kHalfHeight = 4.0f;

  float speed = 0.01f;                       // world units per pixel of finger motion per second
  std::vector<ql::ObjectRef> spawnPoints;    // the lanes
  std::vector<ql::TemplateRef> blockPrefab;  // every blocked lane draws one of these
  float timeBetweenWaves = 1;

  Balloon() : RoundControllerOf(RoundRules{"balloonbest"}) {}
  Balloon(const Balloon&) = default;
  ~Balloon() override;

  void OnUpdate() override;
  void OnTriggerEnter2D(const ql::Contact2D& contact) override;

  void SpawnBlocks();
  void destroyblocks();
  // Takes the second block template out of this round's draws; nothing in the game calls it.
  void destroyblock();
  void Continue() override;

  float timeToSpawn() const { return timeToSpawn_; }
  static void Describe(ql::ClassBuilder<Balloon>& c);

 private:
  float timeToSpawn_ = 1;
  std::vector<ql::Object*> found_;  // kept: gathering the blocks allocates nothing
};

// A falling block (or coin): falls at its own speed and is gone once below the screen.
class balloonobstacles : public ql::BehaviourOf<balloonobstacles> {
 public:
  static constexpr float kBottom = -6.0f;
  float speed() const { return speed_; }
  void OnCreate() override;
  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<balloonobstacles>& c);

 private:
  float speed_ = 3;
};

void RegisterBalloonClasses(ql::ClassRegistry& registry);

}  // namespace quillop
