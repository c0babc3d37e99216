#include "shell/admanager.h"

#include <sstream>

#include "platform/core/engine.h"
#include "shell/game_manager.h"

namespace quillop {

Admanager* Admanager::Instance = nullptr;

Admanager::~Admanager() {
  if (Instance == this) Instance = nullptr;
}

void Admanager::OnStart() {
  object().SetSurvivesSceneLoad(true);
  if (!Instance)
    Instance = this;
  else if (Instance != this)
    engine().Destroy(object());
}

// No advertising network is wired in yet: nothing is ever loaded, so these only ask again.
void Admanager::ShowFullScreenAds() {}
void Admanager::UserChoseToWatchAd() {}

namespace {
// The controllers that can receive a reward, in the order the reward looks for them.
constexpr const char* kRoundControllers[] = {"Balloon",  "Circle",  "player", "dashball", "Hopball", "Ninjajump",
                                             "slidegame", "Tadpole", "Twocarobstspowner", "BlocksManager"};

void CallOnFirstLiveController(ql::Engine& engine, const char* operation) {
  for (const char* name : kRoundControllers) {
    const ql::ClassInfo* info = ql::ClassRegistry::Global().Find(name);
    if (!info) continue;
    if (ql::Behaviour* b = engine.FindFirstOfType(info->type)) {
      b->CallOperation(operation);
      return;
    }
  }
}
}  // namespace

void Admanager::HandleUserEarnedReward(const std::string& type, double amount) {
  std::ostringstream line;
  line << "HandleRewardedAdRewarded event received for " << amount << " " << type;
  engine().log().Write(line.str());
  if (kwala == "CONTINUE")
    CallOnFirstLiveController(engine(), "Continue");
  else if (kwala == "2X")
    CallOnFirstLiveController(engine(), "twicecoin");
  else if (kwala == "PAISA" && GameManager::singleton)
    GameManager::singleton->AddCoin(50);
}

void Admanager::Describe(ql::ClassBuilder<Admanager>& c) {
  c.Field("kwala", &Admanager::kwala)
      .Op<&Admanager::ShowFullScreenAds>("ShowFullScreenAds")
      .Op<&Admanager::UserChoseToWatchAd>("UserChoseToWatchAd");
}

}  // namespace quillop
