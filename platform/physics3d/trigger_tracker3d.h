// Trigger enters for the 3D world: the pairs overlapping after this step that did not after
// the last one, delivered once each to both objects.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/core.h"

class btCollisionDispatcher;

namespace ql {

// What Bullet's user pointer on each collision object leads to.
struct Proxy3D {
  Object* object = nullptr;
  Behaviour* source = nullptr;  // the collider, or the Rigidbody3D for its compound body
  uint32_t serial = 0;          // stays while the collider lives, across rebuilds
  bool trigger = false;
  const bool* hears = nullptr;  // whether its object has a 3D trigger callback (null: it may)
};

class TriggerTracker3D {
 public:
  void Collect(btCollisionDispatcher& dispatcher);
  // Skips pairs whose objects are being destroyed or hidden by then, also by an earlier callback.
  void Deliver(Engine& engine);

 private:
  struct Entered {
    uint64_t key;
    ObjectId a, b;
    Behaviour* sourceA;
    Behaviour* sourceB;
  };
  std::vector<uint64_t> previous_, current_;  // sorted pair keys
  std::vector<Entered> entered_, delivering_;
};

}  // namespace ql
