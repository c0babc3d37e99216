#include "games/hopball/hopball.h"

namespace quillop {

void RegisterHopballClasses(ql::ClassRegistry& registry) {
  registry.Add<Hopball>("Hopball");
  registry.Add<Basketholder>("Basketholder");
  registry.Add<circlecamera>("circlecamera");  // the Circle game's, when both are registered
}

}  // namespace quillop
