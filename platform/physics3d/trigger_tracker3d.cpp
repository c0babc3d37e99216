/*
 * Turns the contacts Bullet found in a step into trigger enters. Collect compares the touching
 * pairs with those of its last run and queues the new ones, so it has to run after each step.
 * Deliver then empties the queue into callbacks, which may destroy or disable what is still
 * queued.
 */
#include "platform/physics3d/trigger_tracker3d.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace ql {
namespace {

const Proxy3D* ProxyOf(const btCollisionObject* o) { return static_cast<const Proxy3D*>(o->getUserPointer()); }

// Bullet keeps contact points across a small gap too; only a distance of zero or less counts as
// touching.
bool Touching(const btPersistentManifold& m) {
  for (int j = 0; j < m.getNumContacts(); ++j)
    if (m.getContactPoint(j).getDistance() <= 0) return true;
  return false;
}

void DeliverTo(Object& receiver, const Contact3D& contact) {
  const size_t n = receiver.components().size();  // components added by a callback wait
  for (size_t i = 0; i < n && !receiver.pendingDestroy(); ++i) {
    Behaviour* b = receiver.component(i);
    if (b->live()) b->OnTriggerEnter3D(contact);
  }
}

}  // namespace

void TriggerTracker3D::Collect(btCollisionDispatcher& dispatcher) {
  current_.clear();
  const size_t enteredBefore = entered_.size();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    const Proxy3D* a = ProxyOf(m.getBody0());
    const Proxy3D* b = ProxyOf(m.getBody1());
    if (!a || !b || !(a->trigger || b->trigger) || !Touching(m)) continue;
    // The smaller serial goes in the high half, so 7 with 3 and 3 with 7 give the same key, (3 <<
    // 32) | 7.
    const uint64_t key = (uint64_t{std::min(a->serial, b->serial)} << 32) | std::max(a->serial, b->serial);
    current_.push_back(key);
    if (std::binary_search(previous_.begin(), previous_.end(), key)) continue;
    // A compound body meets a trigger through one manifold per child shape.
    bool seen = false;
    for (size_t e = enteredBefore; e < entered_.size() && !seen; ++e) seen = entered_[e].key == key;
    if (!seen) entered_.push_back({key, a->object->id(), b->object->id(), a->source, b->source});
  }
  // The next run's binary_search needs this order.
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
  previous_.swap(current_);
}

void TriggerTracker3D::Deliver(Engine& engine) {
  delivering_.swap(entered_);
  entered_.clear();
  for (const Entered& e : delivering_) {
    Object* a = engine.Get(e.a);
    Object* b = engine.Get(e.b);
    // The source pointers are read only once both ids have led to objects.
    if (!a || !b || !e.sourceA->live() || !e.sourceB->live()) continue;
    DeliverTo(*a, Contact3D{b});
    // The first callback may have disabled b's source.
    if (e.sourceB->live()) DeliverTo(*b, Contact3D{a});
  }
  delivering_.clear();
}

}  // namespace ql
