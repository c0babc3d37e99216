/*
 * Binds the scene's ball, camera, HUD, ground and obstacle behaviours to the class names the
 * registry uses for them.
 */
#include "games/dashball/dashball.h"

namespace quillop {

void RegisterDashballClasses(ql::ClassRegistry& registry) {
  registry.Add<dashball>("dashball");
  registry.Add<dashcam>("dashcam");
  registry.Add<DashCamFit>("DashCamFit");
  registry.Add<DashUi>("DashUi");
  registry.Add<DashHint>("DashHint");
  registry.Add<Groundmanager>("Groundmanager");
  registry.Add<obstaclespown>("obstaclespown");
  registry.Add<movingobst>("movingobst");
}

}  // namespace quillop
