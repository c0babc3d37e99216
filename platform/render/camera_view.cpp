#include "platform/render/camera_view.h"

#include <cmath>

namespace ql {

Vec3 CameraView::Unproject(Vec3 pixel) const {
  float scale = orthographic ? 1.0f / pixelsPerUnit : pixel.z / focal;
  float vx = (pixel.x - centerX) * scale, vy = (pixel.y - centerY) * scale;
  return position + right * vx + up * vy + forward * pixel.z;
}

bool CameraView::SeesAny(const Bounds& box) const {
  // The box in view space, widened to an axis-aligned box there: conservative, never too small.
  Vec3 c = ToView(box.center());
  Vec3 e = box.extents();
  auto reach = [&](Vec3 axis) { return std::fabs(axis.x) * e.x + std::fabs(axis.y) * e.y + std::fabs(axis.z) * e.z; };
  float ex = reach(right), ey = reach(up), ez = reach(forward);
  if (orthographic) {
    float hw = halfWidth / pixelsPerUnit, hh = halfHeight / pixelsPerUnit;
    return std::fabs(c.x) - ex <= hw && std::fabs(c.y) - ey <= hh;
  }
  if (c.z + ez < nearClip || c.z - ez > farClip) return false;
  float tx = halfWidth / focal, ty = halfHeight / focal;
  // Outside a side plane when even the box's nearest corner is beyond it.
  if (c.x - tx * c.z - (ex + tx * ez) > 0) return false;
  if (-c.x - tx * c.z - (ex + tx * ez) > 0) return false;
  if (c.y - ty * c.z - (ey + ty * ez) > 0) return false;
  if (-c.y - ty * c.z - (ey + ty * ez) > 0) return false;
  return true;
}

}  // namespace ql
