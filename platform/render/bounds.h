// A world-space axis-aligned box.
#pragma once

#include <algorithm>

#include "platform/core/math.h"

namespace ql {

// Holds a box as two opposite corners and grows it point by point: start with At on the first
// point, then Encapsulate the others. Points on the faces count as contained.
struct Bounds {
  Vec3 min{}, max{};

  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  bool Contains(Vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }

  static Bounds At(Vec3 p) { return {p, p}; }
  void Encapsulate(Vec3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
};

}  // namespace ql
