#include "games/colour/colour.h"

#include <algorithm>

namespace quillop {

void RegisterColourClasses(ql::ClassRegistry& registry) {
  // The ball's round has no waiting flag and no start operation (it runs from the first frame),
  // and no burst for coins: the contract's names for them are not the ball's.
  ql::ClassInfo& ball = registry.Add<player>("player");
  std::erase_if(ball.fields, [](const ql::FieldInfo& f) { return f.name == "gameover" || f.name == "pointbreak"; });
  ball.operations.erase(std::string("TapToStart"));
  std::erase(ball.operationOrder, std::string("TapToStart"));
  registry.Add<followcam>("followcam");
  registry.Add<obstacle>("obstacle");
  registry.Add<rotatecolor>("rotatecolor");
}

}  // namespace quillop
