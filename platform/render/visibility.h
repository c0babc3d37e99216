// Became-visible and became-invisible, per object: an object is visible while any of its enabled
// renderers overlaps the main camera's view. Changes go to every live behaviour of the object at
// step 7: became-visible in renderer order, then became-invisible. Only an object that has been visible can
// become invisible; disabling its renderers counts as leaving the view, hiding or destroying the
// object delivers nothing.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/object_id.h"

namespace ql {

class Engine;
class RenderComponent;
struct CameraView;

class VisibilityTracker {
 public:
  // `view` null: there is no camera, so nothing is visible.
  void Update(Engine& engine, const std::vector<RenderComponent*>& renderers, const CameraView* view);
  bool IsVisible(ObjectId id) const;

 private:
  struct Entry {
    ObjectId id;
    bool visible = false;
    bool seenNow = false;
    uint64_t stamp = 0;  // the pass that last found a renderer of this object
  };
  static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }

  std::unordered_map<uint64_t, Entry> entries_;
  std::vector<uint64_t> order_;  // objects touched in this pass, in renderer order
  std::vector<ObjectId> shown_, hidden_;
  uint64_t pass_ = 0;
};

}  // namespace ql
