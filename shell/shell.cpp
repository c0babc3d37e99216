/*
 * Adds the shell's behaviour classes to the class registry, each under a string equal to its C++
 * name, case included, so notification and preloader stay in lower case.
 */
#include "shell/shell.h"

#include "shell/admanager.h"
#include "shell/destroy_after.h"
#include "shell/game_manager.h"
#include "shell/menu.h"
#include "shell/music_vibrate.h"
#include "shell/notification.h"
#include "shell/preloader.h"
#include "shell/rotate.h"
#include "shell/screen_fitting.h"
#include "shell/share.h"
#include "shell/sound_vibrate.h"

namespace quillop {

// A new shell behaviour needs its header included above and an Add line here before the registry
// can know it by name.
void RegisterShellClasses(ql::ClassRegistry& registry) {
  registry.Add<Admanager>("Admanager");
  registry.Add<DestroyAfter>("DestroyAfter");
  registry.Add<GameManager>("GameManager");
  registry.Add<GameFee>("GameFee");
  registry.Add<LevelBar>("LevelBar");
  registry.Add<Menu>("Menu");
  registry.Add<MusicVibrate>("MusicVibrate");
  registry.Add<notification>("notification");
  registry.Add<preloader>("preloader");
  registry.Add<Rotate>("Rotate");
  registry.Add<Camerascreenres>("Camerascreenres");
  registry.Add<SafeAreaDetection>("SafeAreaDetection");
  registry.Add<SafeAreaPanel>("SafeAreaPanel");
  registry.Add<Ads>("Ads");
  registry.Add<Share>("Share");
  registry.Add<SoundVibrate>("SoundVibrate");
}

}  // namespace quillop
