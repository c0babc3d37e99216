// An object's place as a 2D body sees it: world x, y and the rotation about z in radians.
#pragma once

#include <cmath>

#include "platform/core/core.h"

namespace ql {

struct Pose2D {
  float x = 0, y = 0, angle = 0;
  bool operator==(const Pose2D&) const = default;
};

inline Pose2D ReadPose2D(const Object& o) {
  Vec3 p = o.position();
  Quat q = o.rotation();
  return {p.x, p.y, 2.0f * std::atan2(q.z, q.w)};
}

}  // namespace ql
