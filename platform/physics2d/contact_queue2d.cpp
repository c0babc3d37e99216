#include "platform/physics2d/contact_queue2d.h"

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/world2d.h"

namespace ql {

bool HearsContacts2D(const Object& object) {
  for (const auto& c : object.components())
    if (c->hearsContacts2D()) return true;
  return false;
}

Collider2D* ColliderOf(const b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

bool ContactQueue2D::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  Collider2D* ca = ColliderOf(a);
  Collider2D* cb = ColliderOf(b);
  if (!ca || !cb) return true;
  // An overlap no object hears of makes no contact: its events would go nowhere.
  if ((a->IsSensor() || b->IsSensor()) && !HearsContacts2D(ca->object()) && !HearsContacts2D(cb->object()))
    return false;
  return world_.OwnerOf(ca->object()) != world_.OwnerOf(cb->object());
}

void ContactQueue2D::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return;
  const Pair pair = PairOf(a, b);
  auto it = touching_.find(pair);
  if (it != touching_.end()) {
    ++it->second;
    return;
  }
  spareNodes_.Insert(touching_, pair, 1);
  begun_.push_back({a, b, a->object().id(), b->object().id(), fa->IsSensor() || fb->IsSensor()});
}

// Also called outside the step, when fixtures or bodies are destroyed while touching.
void ContactQueue2D::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  auto it = touching_.find(PairOf(a, b));
  if (it != touching_.end() && --it->second <= 0) spareNodes_.Erase(touching_, it);
}

namespace {

void DeliverTo(Object& receiver, bool trigger, const Contact2D& contact) {
  // Components added by a callback wait for the next contact.
  const size_t n = receiver.components().size();
  for (size_t i = 0; i < n && !receiver.pendingDestroy(); ++i) {
    Behaviour* b = receiver.component(i);
    if (!b->live()) continue;
    if (trigger)
      b->OnTriggerEnter2D(contact);
    else
      b->OnCollisionEnter2D(contact);
  }
}

}  // namespace

void ContactQueue2D::Deliver(Engine& engine) {
  delivering_.swap(begun_);
  begun_.clear();
  for (const Begun& c : delivering_) {
    Object* a = engine.Get(c.objectA);
    Object* b = engine.Get(c.objectB);
    if (!a || !b || !c.a->live() || !c.b->live()) continue;
    DeliverTo(*a, c.trigger, Contact2D{b, c.b});
    // A's callbacks may have destroyed or hidden B; A destroying itself still lets B hear of it.
    if (c.b->live()) DeliverTo(*b, c.trigger, Contact2D{a, c.a});
  }
  delivering_.clear();
}

}  // namespace ql
