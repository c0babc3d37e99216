// A camera frozen for one picture: where it is, which way it looks, and how world points land on
// screen pixels (origin bottom-left, y up). View space has x right, y up and z (depth) along the
// camera's forward, which is +z for an unrotated camera.
#pragma once

#include <cmath>

#include "platform/core/math.h"
#include "platform/render/bounds.h"

namespace ql {

struct CameraView {
  Vec3 position{};
  Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  bool orthographic = true;
  float pixelsPerUnit = 1;  // orthographic: screen pixels per world unit
  float focal = 1;          // perspective: pixels at unit depth per unit of height
  float centerX = 0, centerY = 0;
  float halfWidth = 0, halfHeight = 0;  // the screen, in pixels
  float nearClip = 0.3f, farClip = 1000;

  Vec3 ToView(Vec3 world) const {
    Vec3 d = world - position;
    return {Dot(d, right), Dot(d, up), Dot(d, forward)};
  }
  // Pixel x, y and the depth along forward.
  Vec3 ProjectView(Vec3 v) const {
    if (orthographic) return {centerX + v.x * pixelsPerUnit, centerY + v.y * pixelsPerUnit, v.z};
    float s = v.z > 1e-6f ? focal / v.z : focal * 1e6f;
    return {centerX + v.x * s, centerY + v.y * s, v.z};
  }
  Vec3 Project(Vec3 world) const { return ProjectView(ToView(world)); }
  // The world point at a pixel, `depth` along forward from the camera.
  Vec3 Unproject(Vec3 pixel) const;
  // Screen pixels per world unit for something at this depth.
  float PixelsPerUnitAt(float depth) const {
    if (orthographic) return pixelsPerUnit;
    return depth > 1e-6f ? focal / depth : focal * 1e6f;
  }
  // Whether any of the box may show. Orthographic cameras see every depth; perspective ones see
  // the frustum between the clip planes.
  bool Sees(const Bounds& box) const {
    if (Flat()) return SeesFlat(box);
    return SeesAny(box);
  }
  // An orthographic camera that is not turned: its dot products come to plain coordinates but
  // for the sign of a zero, so Sees reads those (while they are finite).
  bool Flat() const {
    return orthographic && right == Vec3{1, 0, 0} && up == Vec3{0, 1, 0} && forward == Vec3{0, 0, 1};
  }
  bool SeesFlat(const Bounds& box) const;
  bool SeesAny(const Bounds& box) const;
  bool operator==(const CameraView&) const = default;
};

// SeesFlat for many boxes against one view: the view's half sizes are divided once, and the
// sum whose finiteness picks the full test is taken only for a box near the end of the float
// range (terms all below 1e36 cannot add up to more than the range holds).
class FlatViewTest {
 public:
  explicit FlatViewTest(const CameraView& view)
      : view_(&view), halfX_(view.halfWidth / view.pixelsPerUnit), halfY_(view.halfHeight / view.pixelsPerUnit) {}
  bool Sees(const Bounds& box) const {
    const Vec3 c = box.center(), e = box.extents(), p = view_->position;
    const bool small = Small(c.x) & Small(c.y) & Small(c.z) & Small(e.x) & Small(e.y) & Small(e.z) & Small(p.x) &
                       Small(p.y) & Small(p.z);
    if (!small && !std::isfinite(c.x + c.y + c.z + e.x + e.y + e.z + p.x + p.y + p.z)) return view_->SeesAny(box);
    return std::fabs(c.x - p.x) - e.x <= halfX_ && std::fabs(c.y - p.y) - e.y <= halfY_;
  }

 private:
  // 1 when well inside the float range (not for a NaN): combined with `&`, no branch each.
  static unsigned Small(float v) { return std::fabs(v) < 1e36f ? 1u : 0u; }
  const CameraView* view_;
  float halfX_, halfY_;
};

inline bool CameraView::SeesFlat(const Bounds& box) const { return FlatViewTest(*this).Sees(box); }

}  // namespace ql
