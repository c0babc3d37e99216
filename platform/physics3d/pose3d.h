// An object's place as a 3D body sees it, and conversions to and from Bullet's types.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/core/core.h"

namespace ql {

struct Pose3D {
  Vec3 position{};
  Quat rotation{};
  bool operator==(const Pose3D&) const = default;
};

inline Pose3D ReadPose3D(const Object& o) { return {o.position(), o.rotation()}; }

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btTransform ToBt(const Pose3D& p) {
  return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w), ToBt(p.position));
}
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace ql
