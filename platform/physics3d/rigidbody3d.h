// A body that Bullet moves: it falls, collides with solid colliders and tumbles, and the
// object's position and rotation follow it after every step. It may be added during a frame;
// it takes over the object's colliders from the next step. Writing the object's transform
// from code teleports it.
#pragma once

#include "platform/core/core.h"

namespace ql {

template <class T>
class ClassBuilder;

class Rigidbody3D : public BehaviourOf<Rigidbody3D> {
 public:
  float mass = 1;
  bool isKinematic = false;  // follows the object's transform instead, pushing what it meets

  Vec3 velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 angularVelocity() const;  // degrees per second about each world axis
  void SetAngularVelocity(Vec3 degreesPerSecond);
  // Applied by the next fixed step only: velocity += force * step / mass.
  void AddForce(Vec3 force);
  void AddImpulse(Vec3 impulse);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(ClassBuilder<Rigidbody3D>& c);

 private:
  friend class World3D;
  // Kept while there is no Bullet body and handed over when it is made.
  Vec3 velocity_{};
  Vec3 angularVelocity_{};  // radians per second, as Bullet
  Vec3 pendingForce_{};
  Vec3 pendingImpulse_{};
  bool clampLogged_ = false;
  // `v` within ±limit (NaN as 0), with one log line for the body the first time one is not.
  Vec3 Held(Vec3 v, float limit, const char* what);
};

}  // namespace ql
