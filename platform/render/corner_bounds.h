// The world box around a local box (`lo` to `hi`), by the arithmetic of Object::TransformPoint
// on each of its corners: the four of the z = lo.z face when `flat`, else all eight.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/bounds.h"

namespace ql {

// Inlined: a moved renderer keeps the box it returns, which read back from a returned copy
// waits on the copy's stores.
[[gnu::always_inline]] inline Bounds CornerBounds(const Object& o, Vec3 lo, Vec3 hi, bool flat) {
  const Vec3 position = o.position();
  const Quat rotation = o.rotation();
  const Vec3 scale = o.lossyScale();
  const Vec3 a = Scale(scale, lo), b = Scale(scale, hi);
  if (rotation == Quat::Identity() && std::isfinite(a.x + a.y + a.z + b.x + b.y + b.z)) {
    // No rotation gives each finite point back but for the sign of a zero, and adding the
    // position keeps the order of what it is added to: the ends of each axis are the corners'.
    auto axis = [](float p, float u, float v, float& min, float& max) {
      min = p + std::min(u, v);
      max = p + std::max(u, v);
    };
    Bounds box;
    axis(position.x, a.x, b.x, box.min.x, box.max.x);
    axis(position.y, a.y, b.y, box.min.y, box.max.y);
    if (flat)
      box.min.z = box.max.z = position.z + a.z;
    else
      axis(position.z, a.z, b.z, box.min.z, box.max.z);
    return box;
  }
  Bounds box = Bounds::At(position + rotation.Rotate(a));
  for (int i = 1; i < (flat ? 4 : 8); ++i) {
    const Vec3 corner{i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z};
    box.Encapsulate(position + rotation.Rotate(corner));
  }
  return box;
}

}  // namespace ql
