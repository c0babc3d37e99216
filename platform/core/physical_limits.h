// The ranges that values reaching the physics libraries are held to. Files are refused outside
// them (docs/scene-format.md); values set at run time are clamped by the physics layers, with
// one log line, so Box2D and Bullet never see an infinity, a NaN or a size they assert on.
#pragma once

#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/math.h"

namespace ql {

struct PhysicalLimits {
  static constexpr float kPosition = 1e5f;      // world coordinates, metres
  static constexpr float kAngle = 1e6f;         // rotations written in degrees
  static constexpr float kScale = 1e4f;         // an object's scale, each axis
  static constexpr float kSize = 1e4f;          // collider sizes, radii, offsets, outline points
  static constexpr float kSpeed = 1e4f;         // metres per second
  static constexpr float kAngularSpeed = 1e5f;  // degrees per second
  static constexpr float kGravity = 1e4f;       // metres per second squared
  static constexpr float kGravityScale = 1e3f;
  static constexpr float kMass = 1e6f;   // kilograms
  static constexpr float kForce = 1e9f;  // newtons, and newton-seconds for impulses
};

// `v` held within [-limit, limit]; NaN becomes 0. Sets *changed when the value was not kept.
inline float ClampPhysical(float v, float limit, bool* changed) {
  if (std::fabs(v) <= limit) return v;  // nearly always, and false for a NaN
  *changed = true;
  return std::isnan(v) ? 0.0f : v < -limit ? -limit : limit;
}
// A number as a log line shows it: 100000, 1e+30, inf.
inline std::string PhysicalText(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
inline std::string PhysicalText(Vec2 v) { return "(" + PhysicalText(v.x) + ", " + PhysicalText(v.y) + ")"; }

inline Vec2 ClampPhysical(Vec2 v, float limit, bool* changed) {
  return {ClampPhysical(v.x, limit, changed), ClampPhysical(v.y, limit, changed)};
}
inline Vec3 ClampPhysical(Vec3 v, float limit, bool* changed) {
  return {ClampPhysical(v.x, limit, changed), ClampPhysical(v.y, limit, changed), ClampPhysical(v.z, limit, changed)};
}

}  // namespace ql
