// The dash ball ground path: the middle piece is in the scene; when the scene starts the manager
// lays `numberOfGrounds` more pieces on either side of it, 10 units low, one a side every 0.1 s,
// then raises them all by 10 units over 1 s. `finishmoveground` says the field is ready.
#pragma once

#include <vector>

#include "platform/data/class_registry.h"

namespace quillop {

class Groundmanager : public ql::BehaviourOf<Groundmanager> {
 public:
  static constexpr float kDepth = 10;      // how far below their place the pieces are laid
  static constexpr float kLayStep = 0.1f;  // seconds between two pieces of one side
  static constexpr float kRiseTime = 1;    // seconds

  ql::TemplateRef groundPrefab;
  ql::ObjectRef firstGround;
  bool finishmoveground = false;

  Groundmanager() = default;
  Groundmanager(const Groundmanager&) = default;
  ~Groundmanager() override;

  void OnStart() override;
  void OnUpdate() override;

  bool laid() const { return finishrandomdround; }
  bool riseStarted() const { return stopMoveground; }
  const std::vector<ql::ObjectRef>& forward() const { return listGroundForward; }
  const std::vector<ql::ObjectRef>& back() const { return listGroundback; }
  static void Describe(ql::ClassBuilder<Groundmanager>& c);

 private:
  ql::Routine RandomGroundForward(ql::Vec3 position, int32_t number, std::vector<ql::ObjectRef>* newList);
  ql::Routine RandomGroundBack(ql::Vec3 position, int32_t number, std::vector<ql::ObjectRef>* newList);
  ql::Routine Lay(ql::Vec3 position, int32_t number, std::vector<ql::ObjectRef>* newList, ql::Vec3 d);
  ql::Routine MoveGround(ql::ObjectRef ground, ql::Vec3 startPos, ql::Vec3 endPos, float timetomove);

  bool stopMoveground = false;
  bool finishrandomdround = false;
  std::vector<ql::ObjectRef> listGroundForward;
  std::vector<ql::ObjectRef> listGroundback;
  ql::Vec3 firstForwardPos{};
  ql::Vec3 firstBackpos{};
  int32_t numberOfGrounds = 5;
};

}  // namespace quillop
