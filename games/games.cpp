#include "games/games.h"

#include "games/balloon/balloon.h"
#include "games/circle/circle.h"
#include "games/hopball/hopball.h"
#include "games/stackblocks/stackblocks.h"
#include "games/twocars/twocars.h"

namespace quillop {

void RegisterGameClasses(ql::ClassRegistry& registry) {
  RegisterBalloonClasses(registry);
  RegisterCircleClasses(registry);
  RegisterHopballClasses(registry);
  RegisterStackblocksClasses(registry);
  RegisterTwocarsClasses(registry);
}

}  // namespace quillop
