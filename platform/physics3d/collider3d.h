// The base of the 3D colliders: a box or a sphere in the object's frame, scaled by the
// object's lossy scale. Without a Rigidbody3D on the object, the collider moves with the
// object's transform and pushes bodies without being pushed.
#pragma once

#include <cstring>

#include "platform/core/physical_limits.h"
#include "platform/core/core.h"

namespace ql {

template <class T>
class ClassBuilder;

struct Shape3D {
  bool sphere = false;
  Vec3 halfExtents{};  // boxes
  float radius = 0;    // spheres
  Vec3 center{};       // in the object's frame, scaled
  bool operator==(const Shape3D&) const = default;
};

class Collider3D : public Behaviour {
 public:
  bool isTrigger = false;
  Vec3 center{};

  // What the shape is made from besides the object's scale, in bits: while these and the
  // object's transform stay, so does the shape.
  struct ShapeInputs {
    float values[7] = {};
    bool trigger = false;
    bool Same(const ShapeInputs& o) const {
      return trigger == o.trigger && std::memcmp(values, o.values, sizeof values) == 0;
    }
  };

  // The shape for an object of lossy scale `scale`; false when it has no volume.
  virtual bool MakeShape(Vec3 scale, Shape3D& out) const = 0;
  virtual ShapeInputs shapeInputs() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  template <class T>
  static void DescribeCommon(ClassBuilder<T>& c) {
    c.Field("isTrigger", &T::isTrigger);
    c.Field("center", &T::center).Range(-PhysicalLimits::kSize, PhysicalLimits::kSize);
  }
};

class BoxCollider3D : public BehaviourOf<BoxCollider3D, Collider3D> {
 public:
  Vec3 size{1, 1, 1};

  bool MakeShape(Vec3 scale, Shape3D& out) const override;
  ShapeInputs shapeInputs() const override {
    return {{center.x, center.y, center.z, size.x, size.y, size.z, 0}, isTrigger};
  }
  static void Describe(ClassBuilder<BoxCollider3D>& c);
};

// Scaled by the largest of the object's scale axes: a sphere stays a sphere.
class SphereCollider3D : public BehaviourOf<SphereCollider3D, Collider3D> {
 public:
  float radius = 0.5f;

  bool MakeShape(Vec3 scale, Shape3D& out) const override;
  ShapeInputs shapeInputs() const override { return {{center.x, center.y, center.z, radius, 0, 0, 0}, isTrigger}; }
  static void Describe(ClassBuilder<SphereCollider3D>& c);
};

}  // namespace ql
