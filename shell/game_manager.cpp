#include "shell/game_manager.h"

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/notify/notify.h"
#include "shell/app_services.h"
#include "shell/level_meter.h"

namespace quillop {

GameManager* GameManager::singleton = nullptr;

GameManager::~GameManager() {
  if (singleton == this) singleton = nullptr;
}

void GameManager::OnCreate() {
  if (singleton && singleton != this) {
    // A reload of the scene that made the first one: this copy goes, the steps below are harmless.
    engine().Destroy(object());
  } else {
    singleton = this;
    object().SetSurvivesSceneLoad(true);
  }
  ql::PrefsStore& prefs = PrefsOf(engine());
  if (prefs.GetInt("Firsttym") == 0) {
    // The coins before the flag, each its own commit: a kill between the two leaves the flag
    // unset, and the next start simply grants again, never a flag with an empty wallet.
    Coin = 250;
    prefs.SetInt("Coin", 250);
    prefs.SetInt("Firsttym", 1);
  }
  Level = prefs.GetFloat("Level");
  Coin = prefs.GetInt("Coin");
}

void GameManager::OnStart() {
  ql::LocalNotifications* notifications = engine().Service<ql::LocalNotifications>();
  if (!notifications) return;
  // The channel and the new reminder in one write of the store, not two, in the first frame.
  notifications->BeginChanges();
  notifications->RegisterChannel({"channel_id", "Default Channel", "Generic notifications", ql::Importance::High});
  notify();
  notifications->EndChanges();
}

void GameManager::notify() {
  ql::LocalNotifications* notifications = engine().Service<ql::LocalNotifications>();
  ql::Device* device = ql::DeviceOf(engine());
  if (!notifications || !device) return;
  notifications->CancelAll();
  int hours = engine().random().Range(6, 12);  // 12 excluded
  ql::Notification reminder;
  reminder.title = "Have some fun";
  reminder.text = "Enjoy your day with our games";
  reminder.smallIcon = "small_wala";
  reminder.largeIcon = "big_wala";
  reminder.fireTime = ql::HoursAfter(device->Now(), hours);
  reminder.channel = "channel_id";
  notifications->Send(reminder);
}

void GameManager::AddCoin(int amt) {
  Coin = ql::SaturatingAdd(Coin, amt);
  PrefsOf(engine()).SetInt("Coin", Coin);
}

void GameManager::OnUpdate() {
  ql::Device* device = ql::DeviceOf(engine());
  if (!device) return;
  float dt = engine().time().deltaTime;
  // Reachability is asked before each phase, so a change between them takes effect at once.
  if (device->IsNetworkReachable()) Level = GrowLevel(Level, dt);
  if (!device->IsNetworkReachable()) Level = DecayLevel(Level, dt);
}

void GameManager::SaveLevel() { PrefsOf(engine()).SetFloat("Level", Level); }

void GameManager::OnPause(bool) { SaveLevel(); }

void GameManager::OnQuit() { SaveLevel(); }

void GameManager::OnDestroy() {
  if (singleton == this) singleton = nullptr;
}

void GameManager::Describe(ql::ClassBuilder<GameManager>& c) {
  c.Field("Coin", &GameManager::Coin).Field("Level", &GameManager::Level).Field("firsttym", &GameManager::firsttym);
}

}  // namespace quillop
