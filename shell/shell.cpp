#include "shell/shell.h"

#include "shell/game_manager.h"
#include "shell/music_vibrate.h"
#include "shell/preloader.h"
#include "shell/rotate.h"

namespace quillop {

void RegisterShellClasses(ql::ClassRegistry& registry) {
  registry.Add<GameManager>("GameManager");
  registry.Add<MusicVibrate>("MusicVibrate");
  registry.Add<preloader>("preloader");
  registry.Add<Rotate>("Rotate");
}

}  // namespace quillop
