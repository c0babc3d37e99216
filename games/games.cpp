#include "games/games.h"

#include "games/balloon/balloon.h"

namespace quillop {

void RegisterGameClasses(ql::ClassRegistry& registry) {
  RegisterBalloonClasses(registry);
}

}  // namespace quillop
