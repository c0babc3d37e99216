#include "platform/physics3d/still_aware_world.h"

#include <cstring>

namespace ql {
namespace {

// The revision an object's box was last computed at (user index 3, with its proxy's id in user
// index 1, since a proxy made anew starts from a box without the contact threshold) and the one
// its kinematic velocity was last measured at from an unmoved transform (user index 2). Bullet
// starts them at -1 in a new object; revisions count from 0 and proxy ids from 1.
bool BoxIsCurrent(const btCollisionObject& o) {
  return o.getUserIndex3() == o.getUpdateRevisionInternal() && o.getUserIndex() == o.getBroadphaseHandle()->m_uniqueId;
}

// btDbvtBroadphase's stage lists: items are put at the front.
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
  item->links[0] = nullptr;
  item->links[1] = list;
  if (list) list->links[0] = item;
  list = item;
}

void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
  if (item->links[0])
    item->links[0]->links[1] = item->links[1];
  else
    list = item->links[1];
  if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

}  // namespace

bool StillAwareWorld::KeepBox(btDbvtProxy& proxy) {
  // In the fixed set, or a box its leaf does not hold (only a degenerate one): Bullet's call.
  if (proxy.stage == btDbvtBroadphase::STAGECOUNT) return false;
  const btDbvtVolume box = btDbvtVolume::FromMM(proxy.m_aabbMin, proxy.m_aabbMax);
  if (!Intersect(proxy.leaf->volume, box) || !proxy.leaf->volume.Contain(box)) return false;
  // A contained box leaves the tree as it is and finds no new pairs.
  ++dbvt_.m_updates_call;
  ListRemove(&proxy, dbvt_.m_stageRoots[proxy.stage]);
  proxy.stage = dbvt_.m_stageCurrent;
  ListAppend(&proxy, dbvt_.m_stageRoots[dbvt_.m_stageCurrent]);
  return true;
}

void StillAwareWorld::updateAabbs() {
  if (!skip_) return btDiscreteDynamicsWorld::updateAabbs();
  const bool all = getForceUpdateAllAabbs();
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (!all && !o->isActive()) continue;
    if (o->isStaticOrKinematicObject() && BoxIsCurrent(*o)) {
      auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
      if (!KeepBox(*proxy)) dbvt_.setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, m_dispatcher1);
      continue;
    }
    updateSingleAabb(o);
    // Too large a box leaves the object out of the simulation instead: computed again next time.
    if (o->getActivationState() != DISABLE_SIMULATION) {
      o->setUserIndex3(o->getUpdateRevisionInternal());
      o->setUserIndex(o->getBroadphaseHandle()->m_uniqueId);
    }
  }
}

bool StillAwareWorld::MoveWithoutTurn(btRigidBody& body, btScalar timeStep) {
  const auto i = static_cast<size_t>(body.getWorldArrayIndex());
  if (i >= turns_.size()) return false;
  const Turn& turn = turns_[i];
  const btTransform& from = body.getInterpolationWorldTransform();
  const btTransform& to = body.getWorldTransform();
  if (turn.body != &body || turn.proxyId != body.getBroadphaseHandle()->m_uniqueId || turn.step != timeStep ||
      std::memcmp(&from.getBasis(), &turn.basis, sizeof(btMatrix3x3)) != 0 ||
      std::memcmp(&to.getBasis(), &turn.basis, sizeof(btMatrix3x3)) != 0)
    return false;
  // What btRigidBody::saveKinematicState leaves, by the same arithmetic for the linear part.
  const btVector3 linear = (to.getOrigin() - from.getOrigin()) / timeStep;
  body.setLinearVelocity(linear);
  body.setAngularVelocity(turn.velocity);
  body.setInterpolationLinearVelocity(linear);
  body.setInterpolationAngularVelocity(turn.velocity);
  body.setInterpolationWorldTransform(to);
  return true;
}

void StillAwareWorld::KeepTurn(const btRigidBody& body, btScalar timeStep) {
  const auto i = static_cast<size_t>(body.getWorldArrayIndex());
  if (i >= turns_.size()) turns_.resize(static_cast<size_t>(m_collisionObjects.size()));
  turns_[i] = {&body, body.getBroadphaseHandle()->m_uniqueId, timeStep, body.getWorldTransform().getBasis(),
               body.getAngularVelocity()};
}

void StillAwareWorld::saveKinematicState(btScalar timeStep) {
  if (!skip_) return btDiscreteDynamicsWorld::saveKinematicState(timeStep);
  // A velocity is a move over the step's length: kept ones hold for that length only.
  const bool sameStep = timeStep == savedStep_;
  savedStep_ = timeStep;
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
    const int revision = body->getUpdateRevisionInternal();
    if (sameStep && body->getUserIndex2() == revision && !body->getMotionState()) continue;
    // Measured from a transform equal to the last one, the velocity is what every later
    // measurement gives until the body is moved.
    const btTransform& from = body->getInterpolationWorldTransform();
    const btTransform& to = body->getWorldTransform();
    const bool unmoved = std::memcmp(&from, &to, sizeof(btTransform)) == 0;
    const bool unturned = std::memcmp(&from.getBasis(), &to.getBasis(), sizeof(btMatrix3x3)) == 0;
    if (!unmoved && unturned && timeStep != 0 && !body->getMotionState() && MoveWithoutTurn(*body, timeStep)) continue;
    body->saveKinematicState(timeStep);
    if (unturned && timeStep != 0 && !body->getMotionState()) KeepTurn(*body, timeStep);
    if (unmoved && timeStep != 0) body->setUserIndex2(revision);
  }
}

}  // namespace ql
