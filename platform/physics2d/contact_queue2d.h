// Box2D's contact callbacks for the 2D world. Begin-contacts are only collected inside the
// step, where the world is locked, and delivered to the objects' behaviours after it.
#pragma once

#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/spare_nodes.h"

namespace ql {

class Collider2D;
class World2D;

Collider2D* ColliderOf(const b2Fixture* fixture);
bool HearsContacts2D(const Object& object);

class ContactQueue2D : public b2ContactListener, public b2ContactFilter {
 public:
  explicit ContactQueue2D(const World2D& world) : world_(world) {}

  // Parts of one object (its colliders, and those of children riding on its Rigidbody2D)
  // never touch each other.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Calls OnTriggerEnter2D / OnCollisionEnter2D on both objects, skipping any object that is
  // being destroyed or hidden by then, also by an earlier callback of the same batch.
  void Deliver(Engine& engine);

 private:
  struct Begun {
    Collider2D* a;
    Collider2D* b;
    ObjectId objectA, objectB;
    bool trigger;
  };
  struct PairHash {
    size_t operator()(const std::pair<const Collider2D*, const Collider2D*>& p) const {
      return std::hash<const void*>()(p.first) * 31 + std::hash<const void*>()(p.second);
    }
  };
  using Pair = std::pair<const Collider2D*, const Collider2D*>;
  static Pair PairOf(const Collider2D* a, const Collider2D* b) { return a < b ? Pair{a, b} : Pair{b, a}; }

  const World2D& world_;
  // Touching fixture pairs per collider pair: a split polygon has several fixtures, and the
  // pair begins to touch only once.
  std::unordered_map<Pair, int, PairHash> touching_;
  // Nodes of pairs that stopped touching, for the next pairs that begin (no allocation per pair).
  SpareNodes<decltype(touching_)> spareNodes_{1024};
  std::vector<Begun> begun_;
  std::vector<Begun> delivering_;
};

}  // namespace ql
