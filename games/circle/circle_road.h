// The Circle game's course: a few track segments ahead of the ball, one added in front and the
// oldest removed each time the ball gets far enough past it. Two consecutive segments never
// share a template.
#pragma once

#include <vector>

#include "platform/data/class_registry.h"

namespace quillop {

class circleroadmanager : public ql::BehaviourOf<circleroadmanager> {
 public:
  static constexpr bool kReusedByAssignment = true;  // a reload keeps its lists' storage
  std::vector<ql::TemplateRef> roadPrefabs;

  circleroadmanager() = default;
  circleroadmanager(const circleroadmanager&) = default;
  ~circleroadmanager() override;

  void OnStart() override;
  void OnUpdate() override;

  // Appends one segment at spawnz. The argument is ignored: RandomPrefabIndex picks the template.
  void SpawnRoad(int prefabIndex);
  void DestroyRoad();
  int RandomPrefabIndex();

  float spawnz() const { return spawnz_; }
  const std::vector<ql::ObjectRef>& activeRodes() const { return activeRodes_; }
  static void Describe(ql::ClassBuilder<circleroadmanager>& c);

 private:
  ql::ObjectRef playerTransform_;
  float RoadLength_ = 24.6f;
  float spawnz_ = 0;
  int32_t amtofroad_ = 2;
  int32_t lastPrefabIndex_ = 0;
  float safezone_ = 30;
  std::vector<ql::ObjectRef> activeRodes_;
};

}  // namespace quillop
