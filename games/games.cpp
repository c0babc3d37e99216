/*
 * Gathers the class registration of ten games into one call on the registry it is given, so a
 * caller need not know the games one by one. A new game needs its include and its call here.
 */
#include "games/games.h"

#include "games/balloon/balloon.h"
#include "games/circle/circle.h"
#include "games/colour/colour.h"
#include "games/dashball/dashball.h"
#include "gamekit/loss_effect.h"
#include "games/hopball/hopball.h"
#include "games/ninjajump/ninjajump.h"
#include "games/slidingman/slidingman.h"
#include "games/stackblocks/stackblocks.h"
#include "games/tadpole/tadpole.h"
#include "games/twocars/twocars.h"

namespace quillop {

void RegisterGameClasses(ql::ClassRegistry& registry) {
  RegisterBalloonClasses(registry);
  RegisterCircleClasses(registry);
  RegisterColourClasses(registry);
  RegisterDashballClasses(registry);
  RegisterHopballClasses(registry);
  RegisterNinjajumpClasses(registry);
  RegisterSlidingmanClasses(registry);
  RegisterStackblocksClasses(registry);
  RegisterTadpoleClasses(registry);
  RegisterTwocarsClasses(registry);
  // Comes from gamekit, not from one game's folder, so it is added here directly.
  registry.Add<LossEffect>("LossEffect");
}

}  // namespace quillop
