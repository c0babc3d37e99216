/*
 * Keeps an endless course going by laying segments end to end along x and dropping the oldest as
 * the tagged player moves on. OnStart lays the first amtofroad_ segments; after that OnUpdate
 * pairs one SpawnRoad with one DestroyRoad, so the count stays level. spawnz_ is the x of the next
 * segment, and activeRodes_ holds the live ones oldest first.
 */
#include "games/circle/circle_road.h"

#include "gamekit/kept_storage.h"
#include "platform/core/engine.h"

namespace quillop {

circleroadmanager::~circleroadmanager() { KeptList<&circleroadmanager::activeRodes_>::Give(*this); }

void circleroadmanager::OnStart() {
  activeRodes_.clear();
  KeptList<&circleroadmanager::activeRodes_>::Take(*this);
  playerTransform_ = engine().FindWithTag("Player");
  for (int32_t i = 0; i < amtofroad_; ++i) SpawnRoad(0);
}

void circleroadmanager::OnUpdate() {
  ql::Object* player = playerTransform_.get();
  if (!player) return;
  // The right-hand side is where the oldest live segment stands.
  if (player->position().x - safezone_ > spawnz_ - RoadLength_ * static_cast<float>(amtofroad_)) {
    // With the default values two segments bring spawnz_ to 49.2, so the first swap comes once x
    // passes 30 and the next once it passes 54.6.
    SpawnRoad(0);
    DestroyRoad();
  }
}

void circleroadmanager::SpawnRoad(int /*prefabIndex*/) {
  if (roadPrefabs.empty()) return;
  ql::Object* source = roadPrefabs[static_cast<size_t>(RandomPrefabIndex())].get();
  // A missing template still advances the course, so the oldest-segment arithmetic holds.
  if (source) {
    ql::Object& segment = engine().Instantiate(*source, {spawnz_, 0, 0}, ql::Quat::Identity(), &object());
    activeRodes_.push_back(&segment);
  } else {
    // The empty entry keeps one list entry per course step, so DestroyRoad still drops the right
    // segment.
    activeRodes_.push_back(ql::ObjectRef{});
  }
  spawnz_ += RoadLength_;
}

void circleroadmanager::DestroyRoad() {
  if (activeRodes_.empty()) return;
  if (ql::Object* oldest = activeRodes_.front().get()) engine().Destroy(*oldest);
  activeRodes_.erase(activeRodes_.begin());
}

int circleroadmanager::RandomPrefabIndex() {
  int32_t count = static_cast<int32_t>(roadPrefabs.size());
  // A single template has to leave here: the redraw loop below would never find a different index.
  if (count < 2) return 0;
  int32_t index = lastPrefabIndex_;
  while (index == lastPrefabIndex_) index = engine().random().Range(0, count);
  lastPrefabIndex_ = index;
  return index;
}

void circleroadmanager::Describe(ql::ClassBuilder<circleroadmanager>& c) {
  c.Field("roadPrefabs", &circleroadmanager::roadPrefabs)
      .Field("RoadLength", &circleroadmanager::RoadLength_)
      .Field("spawnz", &circleroadmanager::spawnz_)
      .Field("amtofroad", &circleroadmanager::amtofroad_)
      .Field("lastPrefabIndex", &circleroadmanager::lastPrefabIndex_)
      .Field("safezone", &circleroadmanager::safezone_)
      .Field("playerTransform", &circleroadmanager::playerTransform_)
      .Field("activeRodes", &circleroadmanager::activeRodes_)
      .Op<&circleroadmanager::DestroyRoad>("DestroyRoad");
}

}  // namespace quillop
