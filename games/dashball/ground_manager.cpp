/*
 * Lays two rows of ground pieces, forward and back along z from the first piece and kDepth below
 * it, then lifts them together. OnStart starts one Lay routine per side; when finishrandomdround
 * is set, OnUpdate starts one MoveGround for each piece. finishmoveground then tells
 * dashball::fieldReady that play may begin. The lists' storage passes through KeptList, taken in
 * OnStart and given back in the destructor.
 */
#include "games/dashball/ground_manager.h"

#include "gamekit/kept_storage.h"
#include "platform/core/engine.h"

namespace quillop {

Groundmanager::~Groundmanager() {
  KeptList<&Groundmanager::listGroundForward>::Give(*this);
  KeptList<&Groundmanager::listGroundback>::Give(*this);
}

void Groundmanager::OnStart() {
  KeptList<&Groundmanager::listGroundForward>::Take(*this);
  KeptList<&Groundmanager::listGroundback>::Take(*this);
  ql::Object* first = firstGround.get();
  if (!first) return;  // a scene fault: the strip can never be laid
  ql::Vec3 p = first->position();
  float s = first->localScale().z;
  // The rows begin one z scale away from the first piece: with a scale of 2 at z 0, they start at
  // z 2 and z -2.
  firstForwardPos = p + ql::Vec3{0, 0, s} + ql::Vec3{0, -kDepth, 0};
  firstBackpos = p + ql::Vec3{0, 0, -s} + ql::Vec3{0, -kDepth, 0};
  StartRoutine(RandomGroundForward(firstForwardPos, numberOfGrounds, &listGroundForward), "RandomGroundForward");
  StartRoutine(RandomGroundBack(firstBackpos, numberOfGrounds, &listGroundback), "RandomGroundBack");
}

ql::Routine Groundmanager::RandomGroundForward(ql::Vec3 position, int32_t number, std::vector<ql::ObjectRef>* newList) {
  return Lay(position, number, newList, {0, 0, 1});
}

ql::Routine Groundmanager::RandomGroundBack(ql::Vec3 position, int32_t number, std::vector<ql::ObjectRef>* newList) {
  return Lay(position, number, newList, {0, 0, -1});
}

// Both sides share `finishrandomdround`: they start in one frame and wait alike, so it is set
// only once both lists are complete.
ql::Routine Groundmanager::Lay(ql::Vec3 position, int32_t number, std::vector<ql::ObjectRef>* newList, ql::Vec3 d) {
  finishrandomdround = false;
  for (int32_t i = 0; i < number; ++i) {
    ql::Object* prefab = groundPrefab.get();
    ql::Object* first = firstGround.get();
    if (prefab && first) {
      ql::Object& piece = engine().Instantiate(*prefab, position);
      newList->push_back(&piece);
      // The world position has to survive the change of parent, since the next piece is placed
      // from it.
      piece.SetParent(first->parent(), /*keepWorld=*/true);
      // A piece is as long along z as its z scale.
      position = piece.position() + d * piece.localScale().z;
    }
    // Waits even when nothing was laid, so both sides take the same number of steps.
    co_await ql::WaitSeconds{kLayStep};
  }
  finishrandomdround = true;
}

void Groundmanager::OnUpdate() {
  if (!finishrandomdround || stopMoveground) return;
  const ql::Vec3 rise{0, kDepth, 0};
  // The forward list sets the range, which covers the back row too because both are laid with
  // numberOfGrounds steps.
  for (size_t i = 0; i < listGroundForward.size(); ++i) {
    for (const std::vector<ql::ObjectRef>* list : {&listGroundForward, &listGroundback}) {
      if (i >= list->size()) continue;
      ql::Object* piece = (*list)[i].get();
      if (!piece) continue;
      ql::Vec3 at = piece->position();
      StartRoutine(MoveGround(piece, at, at + rise, kRiseTime), "MoveGround");
    }
  }
  // Without this the next frame would start a second set of moves from positions already rising.
  stopMoveground = true;
}

ql::Routine Groundmanager::MoveGround(ql::ObjectRef ground, ql::Vec3 startPos, ql::Vec3 endPos, float timetomove) {
  float t = 0;
  while (t < timetomove) {
    if (ql::Object* g = ground.get()) g->SetPosition(startPos + (endPos - startPos) * (t / timetomove));
    t += engine().time().deltaTime;
    co_await ql::NextFrame{};
  }
  // The loop's last move uses a t below timetomove and so stops short; this puts the piece exactly
  // at its end.
  if (ql::Object* g = ground.get()) g->SetPosition(endPos);
  // Each piece's routine sets this; they start in one frame with the same kRiseTime, so the first
  // to finish speaks for the rest.
  finishmoveground = true;
}

void Groundmanager::Describe(ql::ClassBuilder<Groundmanager>& c) {
  c.Field("groundPrefab", &Groundmanager::groundPrefab)
      .Field("firstGround", &Groundmanager::firstGround)
      .Field("finishmoveground", &Groundmanager::finishmoveground)
      .Field("stopMoveground", &Groundmanager::stopMoveground)
      .Field("finishrandomdround", &Groundmanager::finishrandomdround)
      .Field("firstForwardPos", &Groundmanager::firstForwardPos)
      .Field("firstBackpos", &Groundmanager::firstBackpos)
      .Field("numberOfGrounds", &Groundmanager::numberOfGrounds);
}

}  // namespace quillop
