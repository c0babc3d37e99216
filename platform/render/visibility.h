// Became-visible and became-invisible, per object: an object is visible while any of its enabled
// renderers overlaps the main camera's view. Changes go to every live behaviour of the object at
// step 7: became-visible in renderer order, then became-invisible. Only an object that has been visible can
// become invisible; disabling its renderers counts as leaving the view, hiding or destroying the
// object delivers nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/object_id.h"
#include "platform/render/camera_view.h"

namespace ql {

class Engine;
class RenderComponent;

class VisibilityTracker {
 public:
  // `view` null: there is no camera, so nothing is visible. `listRevision` moves on whenever a
  // renderer joins or leaves `renderers`.
  void Update(Engine& engine, const std::vector<RenderComponent*>& renderers, uint64_t listRevision,
              const CameraView* view);
  bool IsVisible(ObjectId id) const;

 private:
  // One per object slot, so a pass costs no lookups; the vectors keep their capacity.
  struct Entry {
    ObjectId id;
    bool tracked = false;  // some pass found a renderer of this object
    bool visible = false;
    bool seenNow = false;
    uint64_t stamp = 0;  // the pass that last found a renderer of this object
  };
  Entry& EntryFor(ObjectId id);
  // Each renderer's own answer; true when one of them, a renderer's liveness or its object
  // differs from the last pass, which is when objects may have come into or out of view.
  bool AnswerRenderers(const std::vector<RenderComponent*>& renderers, const CameraView* view);
  void SettleObjects(Engine& engine, const std::vector<RenderComponent*>& renderers);

  std::vector<Entry> entries_;     // by ObjectId::index
  std::vector<uint32_t> tracked_;  // slots with a tracked entry
  std::vector<uint32_t> order_;    // slots touched in this pass, in renderer order
  std::vector<ObjectId> shown_, hidden_;
  uint64_t pass_ = 0;
  // Numbers each different view in turn: a renderer whose bounds did not change since it was
  // seen against the current one keeps its answer.
  uint64_t viewNumber_ = 0;
  bool hadView_ = false;
  CameraView lastView_;
  uint64_t listRevision_ = 0;
  bool settled_ = false;  // some pass has settled the objects
};

}  // namespace ql
