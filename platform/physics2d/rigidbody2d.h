// A body that Box2D moves: the object's transform follows it after every step. Writing the
// object's position or rotation from code teleports the body.
#pragma once

#include "platform/core/core.h"

namespace ql {

template <class T>
class ClassBuilder;

class Rigidbody2D : public BehaviourOf<Rigidbody2D> {
 public:
  float gravityScale = 1;
  float mass = 1;  // whatever the colliders' area
  bool fixedRotation = false;
  bool isKinematic = false;  // moves only by its velocity; pushes, is never pushed

  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  float angularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degreesPerSecond);
  void SetGravityScale(float scale) { gravityScale = scale; }
  // Applied by the next fixed step only: velocity += force * step / mass.
  void AddForce(Vec2 force);
  void AddImpulse(Vec2 impulse);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(ClassBuilder<Rigidbody2D>& c);

 private:
  friend class World2D;
  // Kept while there is no Box2D body (before the first step, while hidden) and handed over
  // when the body is made.
  Vec2 velocity_{};
  float angularVelocity_ = 0;  // radians per second, as Box2D
  Vec2 pendingForce_{};
  Vec2 pendingImpulse_{};
  bool clampLogged_ = false;
  // `v` within ±limit (NaN as 0), with one log line for the body the first time one is not.
  float Held(float v, float limit, const char* what);
  Vec2 Held(Vec2 v, float limit, const char* what);
};

}  // namespace ql
