/*
 * Converts between Euler degrees and quaternions and restores unit length. FromEuler multiplies
 * three AngleAxis turns, the rightmost acting first, and Euler takes apart exactly that order, so
 * the two must change together.
 */
#include "platform/core/math.h"

namespace ql {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::FromEuler(Vec3 d) {
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l <= 0) return Identity();
  return {x / l, y / l, z / l, w / l};
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-6 plus 360 rounds to exactly 360, which the range excludes.
  if (r >= 360.0f) r -= 360.0f;
  // Tiny negative noise around 0 must not show as 359.99999.
  if (360.0f - r < 1e-4f) r = 0;
  return r;
}

Vec3 Quat::Euler() const {
  // Inverse of FromEuler (y * x * z): decompose the rotation matrix.
  float sinx = 2.0f * (w * x - y * z);
  Vec3 out;
  if (std::fabs(sinx) >= 0.99999f) {
    // Near 90 degrees of x, y and z turn about one line, so y takes both: (90, 30, 10) reads back
    // as (90, 20, 0).
    out.x = std::copysign(90.0f, sinx);
    out.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    out.z = 0;
  } else {
    out.x = std::asin(sinx) * kRadToDeg;
    out.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    out.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {Wrap360(out.x), Wrap360(out.y), Wrap360(out.z)};
}

}  // namespace ql
