// A world-space axis-aligned box.
#pragma once

#include <algorithm>
#include <cstdint>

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

// A renderer's world bounds, kept until the object's transform version or, in `Key`, what the
// renderer's shape adds moves on. A copy (a clone of a template) starts with no bounds of its own,
// and an assignment only forgets them, so a renderer reused by assignment keeps its key's storage.
struct NoBoundsKey {};
template <class Key = NoBoundsKey>
struct BoundsCache {
  BoundsCache() = default;
  BoundsCache(const BoundsCache&) {}
  BoundsCache& operator=(const BoundsCache&) {
    valid = false;
    return *this;
  }
  bool Holds(uint64_t transformVersion) const { return valid && version == transformVersion; }
  const Bounds& Keep(uint64_t transformVersion, const Bounds& b) {
    valid = true;
    version = transformVersion;
    bounds = b;
    return bounds;
  }
  bool valid = false;
  uint64_t version = 0;
  Bounds bounds;
  Key key;
};

}  // namespace ql
