#pragma once

#include "platform/physics2d/collider2d.h"

namespace ql {

// Scaled by the larger of the object's x and y scale: a circle stays a circle.
class CircleCollider2D : public BehaviourOf<CircleCollider2D, Collider2D> {
 public:
  float radius = 0.5f;

  void GetOutlineInputs(OutlineInputs2D& out) const override;
  bool MakeOutline(Vec2 scale, Outline2D& out, std::string& problem) const override;
  static void Describe(ClassBuilder<CircleCollider2D>& c);
};

}  // namespace ql
