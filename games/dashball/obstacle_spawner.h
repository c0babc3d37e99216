// The dash ball hazards: the spawner places an obstacle 10 units to the +x side of one of six
// lanes every `timerspawn` seconds, in 70% of the spawns with a coin in another lane; every
// obstacle and coin slides toward -x at the spawner's speed and is removed once it leaves the
// camera's view.
#pragma once

#include <vector>

#include "platform/data/class_registry.h"

namespace quillop {

class obstaclespown : public ql::BehaviourOf<obstaclespown> {
 public:
  static constexpr bool kReusedByAssignment = true;  // a reload keeps its lists' storage
  static constexpr const char* kSpawnRoutine = "spawnObstacles";
  static constexpr float kGameOverSpeed = 15;
  static constexpr float kRevivalSpeed = 4;
  static constexpr float kCoinChance = 0.7f;
  static constexpr float kEntry = 10;  // how far to the +x side of the lanes things appear
  static constexpr int kLanes = 6;

  std::vector<ql::TemplateRef> obstacles;
  float timerspawn = 1;
  float obstaclespeedmoment = 4;
  ql::TemplateRef gold;

  obstaclespown() = default;
  obstaclespown(const obstaclespown&) = default;
  ~obstaclespown() override;

  void OnStart() override;
  void OnUpdate() override;

  const std::vector<ql::Vec3>& lanes() const { return listPosition; }
  static void Describe(ql::ClassBuilder<obstaclespown>& c);

 private:
  ql::Routine spawnObstacles();
  std::vector<ql::Vec3> listPosition;
};

// On every obstacle and coin.
class movingobst : public ql::BehaviourOf<movingobst> {
 public:
  void OnUpdate() override;
  void OnBecameInvisible() override;
  static void Describe(ql::ClassBuilder<movingobst>&) {}
};

}  // namespace quillop
