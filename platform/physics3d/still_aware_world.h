// Bullet's dynamics world, less the per-step work for collision objects that did not move.
//
// Bullet recomputes every object's box and every kinematic body's velocity each step. For a
// static or kinematic object whose transform and shape are unchanged (its update revision, which
// every setWorldTransform and setCollisionShape raises, is the one last seen) the results are
// those of the last step: its box stays the one its proxy holds, and a velocity already
// measured from an unmoved transform is kept. A kinematic body moved without turning (a tile
// of a sinking tower) turns at the velocity last measured for that basis, which Bullet's
// measurement would give again. What the broadphase keeps (trees, stage lists,
// counters, pairs) changes exactly as Bullet's own loop would change it, so contacts and play
// stay bit for bit the same.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace ql {

class StillAwareWorld : public btDiscreteDynamicsWorld {
 public:
  StillAwareWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), dbvt_(*broadphase) {}

  void updateAabbs() override;
  // On by default; off, every object is handled by Bullet's own loops, for comparisons.
  void SkipStill(bool skip) { skip_ = skip; }

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  // What btDbvtBroadphase::setAabb does with the box a proxy already holds; false where that
  // call would do more than move the proxy to the current stage.
  bool KeepBox(btDbvtProxy& proxy);

  // The turning velocity Bullet last measured for a kinematic body between two transforms of
  // one basis (by the body's place in the world's list): a move that keeps its basis turns it
  // alike, so only the linear part is measured again.
  struct Turn {
    const btCollisionObject* body = nullptr;
    int proxyId = 0;
    btScalar step = 0;
    btMatrix3x3 basis = btMatrix3x3::getIdentity();
    btVector3 velocity{0, 0, 0};
  };
  bool MoveWithoutTurn(btRigidBody& body, btScalar timeStep);
  void KeepTurn(const btRigidBody& body, btScalar timeStep);

  btDbvtBroadphase& dbvt_;
  std::vector<Turn> turns_;
  btScalar savedStep_ = 0;
  bool skip_ = true;
};

}  // namespace ql
