#include "shell/admanager.h"

#include <charconv>
#include <string>
#include <type_traits>

#include "platform/core/compat.h"
#include "platform/core/engine.h"
#include "shell/app_services.h"
#include "shell/game_manager.h"

namespace quillop {

Admanager* Admanager::Instance = nullptr;

namespace {
// The SDK's start-up completion: made once, reused, and it does nothing.
const std::function<void()>& InitCompleteCallback() {
  static const std::function<void()> callback = [] {};
  return callback;
}

// The controllers that can receive a reward, in the order the reward looks for them.
constexpr const char* kRoundControllers[] = {"Balloon",   "Circle",    "player",  "dashball",          "Hopball",
                                             "Ninjajump", "slidegame", "Tadpole", "Twocarobstspowner", "BlocksManager"};

}  // namespace

std::span<const char* const> RoundControllerOrder() { return kRoundControllers; }

namespace {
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

// How a handler finds its service again, a weak reference in plain values: the SDK's
// std::function keeps a handler this small in place, without the heap.
struct ServiceOn {
  ql::Engine* engine;
  ql::ObjectId object;
  Admanager* get() const {
    ql::Object* o = engine->Get(object);
    return o ? o->Get<Admanager>() : nullptr;
  }
};
// 16 bytes: libstdc++'s in-place bound (the web's libc++ keeps less in place; there a handler
// takes its one allocation, as before).
static_assert(std::is_trivially_copyable_v<ServiceOn> && sizeof(ServiceOn) <= 16);
}  // namespace

Admanager::~Admanager() {
  if (Instance == this) Instance = nullptr;
}

ql::AdsSdk* Admanager::sdk() const { return engine().Service<ql::AdsSdk>(); }

const std::string& Admanager::Unit(const char* key) const { return SettingOf(engine(), key); }

void Admanager::OnStart() {
  if (ql::AdsSdk* s = sdk()) {
    s->Initialize(InitCompleteCallback());
    RequestBanner();
    RequestInterstitial();
    CreateAndLoadRewardedAd();
  }
  object().SetSurvivesSceneLoad(true);
  if (!Instance)
    Instance = this;
  else if (Instance != this)
    engine().Destroy(object());  // its own adverts go with it
}

void Admanager::RequestBanner() {
  ql::AdsSdk* s = sdk();
  if (!s) return;
  bannerView_ = s->CreateBanner(Unit(kBannerUnitKey), ql::AdSize::Banner, ql::AdPosition::Bottom);
  bannerView_->LoadAd(s->BuildRequest());
}

void Admanager::RequestInterstitial() {
  ql::AdsSdk* s = sdk();
  if (!s) return;
  interstitial_ = s->CreateInterstitial(Unit(kInterstitialUnitKey));
  interstitial_->LoadAd(s->BuildRequest());
}

void Admanager::CreateAndLoadRewardedAd() {
  ql::AdsSdk* s = sdk();
  if (!s) return;
  rewardedAd = s->CreateRewarded(Unit(kRewardedUnitKey));
  // Handlers reach this service through a weak reference: a showing advert outlives its owner's pointer.
  const ServiceOn self{&engine(), object().id()};
  rewardedAd->OnAdLoaded([self](ql::RewardedAd& sender) {
    if (Admanager* a = self.get()) a->HandleRewardedAdLoaded(sender);
  });
  rewardedAd->OnUserEarnedReward([self](ql::RewardedAd& sender, const ql::Reward& reward) {
    if (Admanager* a = self.get()) a->HandleUserEarnedReward(sender, reward);
  });
  rewardedAd->OnAdClosed([self](ql::RewardedAd& sender) {
    if (Admanager* a = self.get()) a->HandleRewardedAdClosed(sender);
  });
  rewardedAd->LoadAd(s->BuildRequest());
}

void Admanager::ShowFullScreenAds() {
  if (interstitial_ && interstitial_->IsLoaded()) interstitial_->Show();
  RequestInterstitial();
}

void Admanager::UserChoseToWatchAd() {
  if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
  CreateAndLoadRewardedAd();
}

void Admanager::HandleRewardedAdLoaded(ql::RewardedAd&) {
  engine().log().Write("HandleRewardedAdLoaded event received");
}

void Admanager::HandleUserEarnedReward(ql::RewardedAd&, const ql::Reward& args) {
  // The amount in a double's plain shortest form: 10 reads "10", 2.5 reads "2.5".
  char amount[32];
  auto end = ql::ShortestChars(amount, amount + sizeof amount, args.amount).ptr;
  engine().log().Write(
      {"HandleRewardedAdRewarded event received for ", std::string_view(amount, end - amount), " ", args.type});
  // The key decides what is paid; the amount the network reports does not.
  if (kwala == "CONTINUE")
    CallOnFirstLiveController(engine(), "Continue");
  else if (kwala == "2X")
    CallOnFirstLiveController(engine(), "twicecoin");
  else if (kwala == "PAISA" && GameManager::singleton)
    GameManager::singleton->AddCoin(50);
}

void Admanager::HandleRewardedAdClosed(ql::RewardedAd&) {
  engine().log().Write("HandleRewardedAdClosed event received");
}

void Admanager::HandleRewardedAdFailedToLoad(ql::RewardedAd&, const std::string& message) {
  engine().log().Write("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void Admanager::HandleRewardedAdOpening(ql::RewardedAd&) {
  engine().log().Write("HandleRewardedAdOpening event received");
}

void Admanager::HandleRewardedAdFailedToShow(ql::RewardedAd&, const std::string& message) {
  engine().log().Write("HandleRewardedAdFailedToShow event received with message: " + message);
}

void Admanager::Describe(ql::ClassBuilder<Admanager>& c) {
  c.Field("kwala", &Admanager::kwala)
      .Op<&Admanager::ShowFullScreenAds>("ShowFullScreenAds")
      .Op<&Admanager::UserChoseToWatchAd>("UserChoseToWatchAd")
      .Op<&Admanager::CreateAndLoadRewardedAd>("CreateAndLoadRewardedAd");
}

}  // namespace quillop
