#pragma once

#include <vector>

#include "platform/physics2d/collider2d.h"

namespace ql {

// A convex outline. More than eight points are split into several convex pieces; points that
// do not make a convex shape leave the collider out, with one log line.
// With `pathSize` N, the points are consecutive convex outlines of N points each, one shape made
// of them all (an arc cut into convex pieces is one collider, checked and heard as one).
class PolygonCollider2D : public BehaviourOf<PolygonCollider2D, Collider2D> {
 public:
  static constexpr bool kReusedByAssignment = true;
  std::vector<Vec2> points;
  int32_t pathSize = 0;  // 0: all the points make one outline

  void GetOutlineInputs(OutlineInputs2D& out) const override;
  bool MakeOutline(Vec2 scale, Outline2D& out, std::string& problem) const override;
  static void Describe(ClassBuilder<PolygonCollider2D>& c);
};

}  // namespace ql
