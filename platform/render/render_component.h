// What sprites, meshes and particle systems share: they enlist with the Renderer while enabled,
// have world bounds for visibility, and keep the order they were created in for drawing.
// A subclass that overrides OnCreate, OnEnable or OnDisable calls these first.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/object_id.h"
#include "platform/render/bounds.h"

namespace ql {

class Renderer;

class RenderComponent : public Behaviour {
 public:
  enum class Kind { Sprite, Mesh, Particles };

  explicit RenderComponent(Kind kind) : kind_(kind) {}
  RenderComponent(const RenderComponent& o) : Behaviour(o), kind_(o.kind_) {}
  // As the copy: enlisted nowhere, not visible, no draw place yet.
  RenderComponent& operator=(const RenderComponent& o) {
    Behaviour::operator=(o);
    kind_ = o.kind_;
    sequence_ = 0;
    visible_ = false;
    seenView_ = 0;
    seenLive_ = false;
    seenObject_ = {};
    system_ = nullptr;
    return *this;
  }

  Kind kind() const { return kind_; }
  virtual Bounds bounds() const = 0;
  // Against the main camera, as of the last visibility pass (step 7).
  bool isVisible() const { return visible_; }
  uint64_t drawSequence() const { return sequence_; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  friend class VisibilityTracker;
  Kind kind_;
  uint64_t sequence_ = 0;
  bool visible_ = false;
  // The bounds visible_ was worked out for, and against which of the tracker's views (0: none).
  uint64_t seenView_ = 0;
  Bounds seenBounds_;
  // Whether the last pass found it live, and on which object: a change makes the pass settle
  // objects again.
  bool seenLive_ = false;
  ObjectId seenObject_;
  Renderer* system_ = nullptr;
};

}  // namespace ql
