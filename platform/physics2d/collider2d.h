// The base of the 2D colliders. A collider gives the physics layer its outline in the object's
// own frame, already scaled; the layer turns it into fixtures.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/physical_limits.h"
#include "platform/core/core.h"

namespace ql {

template <class T>
class ClassBuilder;

// Circles and convex polygons of at most eight points (what one Box2D fixture can hold).
struct OutlinePiece2D {
  static constexpr int kMaxPoints = 8;
  bool circle = false;
  Vec2 center{};  // circles
  float radius = 0;
  std::array<Vec2, kMaxPoints> points{};
  int count = 0;
  bool operator==(const OutlinePiece2D&) const = default;
};

struct Outline2D {
  std::vector<OutlinePiece2D> pieces;
  bool operator==(const Outline2D&) const = default;
};

// What a collider's outline is made from, besides the scale: equal inputs, equal outline. Lets
// the physics layer skip remaking outlines that cannot have changed.
struct OutlineInputs2D {
  std::array<float, 4> numbers{};
  const std::vector<Vec2>* points = nullptr;
};

class Collider2D : public Behaviour {
 public:
  bool isTrigger = false;
  Vec2 offset{};
  // Box2D's default; a contact uses the geometric mean of both colliders' values.
  float friction = 0.2f;
  static constexpr float kMaxFriction = 100;  // far past any grip that still differs
  // What Box2D gets: a value set out of range at run time is held within [0, kMaxFriction].
  float appliedFriction() const { return friction >= 0 ? (friction < kMaxFriction ? friction : kMaxFriction) : 0; }

  virtual void GetOutlineInputs(OutlineInputs2D& out) const = 0;

  // Fills `out` (cleared first) for an object of lossy scale `scale`. Returns false, with a
  // reason, when the collider's own fields cannot make a shape; a shape scaled to nothing is
  // no problem, just no pieces.
  virtual bool MakeOutline(Vec2 scale, Outline2D& out, std::string& problem) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  template <class T>
  static void DescribeCommon(ClassBuilder<T>& c) {
    c.Field("isTrigger", &T::isTrigger);
    c.Field("offset", &T::offset).Range(-PhysicalLimits::kSize, PhysicalLimits::kSize);
    c.Field("friction", &T::friction).Range(0, kMaxFriction);
  }
};

}  // namespace ql
