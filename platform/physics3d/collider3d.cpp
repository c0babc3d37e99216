/*
 * Turns a collider's settings and its object's scale into a Shape3D, and registers the collider
 * with the physics system while it is enabled. MakeShape works only from its arguments and the
 * collider's own fields, and does not touch the Bullet world. Without a Physics3D in the engine,
 * enabling and disabling do nothing.
 */
#include "platform/physics3d/collider3d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/physical_limits.h"
#include "platform/data/class_registry.h"
#include "platform/physics3d/physics_3d.h"

namespace ql {
namespace {

// Below this Bullet's margins make no sense of a shape.
constexpr float kMinExtent = 1e-3f;

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

void Collider3D::OnEnable() {
  if (auto* physics = engine().System<Physics3D>()) physics->AddCollider(*this);
}

void Collider3D::OnDisable() {
  if (auto* physics = engine().System<Physics3D>()) physics->RemoveCollider(*this);
}

// Size (2, 1, 1) at scale (-3, 1, 1) gives half extents (3, 0.5, 0.5): a mirrored scale still
// needs positive extents, while the centre keeps its sign.
bool BoxCollider3D::MakeShape(Vec3 scale, Shape3D& out) const {
  out = {};
  out.halfExtents = Abs(Scale(size, scale)) * 0.5f;
  out.center = Scale(center, scale);
  return std::min({out.halfExtents.x, out.halfExtents.y, out.halfExtents.z}) >= kMinExtent;
}

void BoxCollider3D::Describe(ClassBuilder<BoxCollider3D>& c) {
  DescribeCommon(c);
  c.Field("size", &BoxCollider3D::size).Range(0, PhysicalLimits::kSize);
}

bool SphereCollider3D::MakeShape(Vec3 scale, Shape3D& out) const {
  out = {};
  out.sphere = true;
  const Vec3 s = Abs(scale);
  out.radius = radius * std::max({s.x, s.y, s.z});
  out.center = Scale(center, scale);
  return out.radius >= kMinExtent;
}

void SphereCollider3D::Describe(ClassBuilder<SphereCollider3D>& c) {
  DescribeCommon(c);
  c.Field("radius", &SphereCollider3D::radius).Range(0, PhysicalLimits::kSize);
}

}  // namespace ql
