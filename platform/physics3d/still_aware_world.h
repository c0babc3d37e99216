// Bullet's dynamics world, less the per-step work for collision objects that did not move.
//
// Bullet recomputes every object's box and every kinematic body's velocity each step. For a
// static or kinematic object whose transform and shape are unchanged (its update revision, which
// every setWorldTransform and setCollisionShape raises, is the one last seen) the results are
// those of the last step: its box is handed to the broadphase again as it stands, and a
// velocity already measured from an unmoved transform is kept. The broadphase sees the same
// calls, so pairs, trees and contacts stay bit for bit those of Bullet's own loops.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace ql {

class StillAwareWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  btScalar savedStep_ = 0;
};

}  // namespace ql
