#include "platform/ads/local_ad_network.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

namespace ql {

namespace {

// Generous: the thread does microseconds of work per batch, so only a stalled machine waits.
constexpr std::chrono::milliseconds kDrainWaitLimit{2000};
// Keeps the network's draws apart from the engine's stream for the same seed.
constexpr uint64_t kSeedSalt = 0xad5ad5ad5ad5ad5ULL;

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(Log& log, AdNetworkOptions options) : log_(log), options_(std::move(options)) {
  if (options_.pixelsPerDp <= 0) options_.pixelsPerDp = options_.screenWidth / 360.0f;
  if (options_.mode == AdNetworkMode::Desktop && !options_.clock) options_.clock = SteadySeconds;
  worker_ = std::make_unique<AdWorker>(AdSimulation(options_.mode, options_.seed ^ kSeedSalt, options_.timing));
  now_ = ReadClock();
}

LocalAdNetwork::~LocalAdNetwork() {
  worker_.reset();
  // Handles the app still holds become inert rather than dangling.
  for (AdStateRef& ad : ads_) ad->host = nullptr;
  standIns_.clear();
}

double LocalAdNetwork::ReadClock() const { return options_.mode == AdNetworkMode::Desktop ? options_.clock() : 0; }

AdLayout LocalAdNetwork::layout() const { return {options_.screenWidth, options_.screenHeight, options_.pixelsPerDp}; }

void LocalAdNetwork::SetScreenSize(int width, int height) {
  options_.screenWidth = width;
  options_.screenHeight = height;
}

// ---------------------------------------------------------------- the SDK

void LocalAdNetwork::LogAbout(std::string_view before, const AdState& ad, std::string_view after) {
  log_.Write({before, AdKindName(ad.kind), " \"", ad.unitId, "\"", after});
}

void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
  initCallbacks_.push_back(std::move(onComplete));
  Send(AdCommand::Type::Initialize, 0, AdKind::Banner);
}

AdStateRef LocalAdNetwork::NewState(AdKind kind, std::string_view unitId) {
  AdStateRef ad = AdStateRef::Make(kind, nextId_++, unitId);
  ad->host = this;
  ads_.push_back(ad);
  return ad;
}

AdStateRef* LocalAdNetwork::FindAd(uint64_t id) {
  auto it = std::find_if(ads_.begin(), ads_.end(), [id](const AdStateRef& ad) { return ad->id == id; });
  return it == ads_.end() ? nullptr : &*it;
}

void LocalAdNetwork::EraseAd(uint64_t id) {
  if (AdStateRef* ad = FindAd(id)) {
    AdStateRef gone = std::move(*ad);  // released after the list is whole again
    *ad = std::move(ads_.back());
    ads_.pop_back();
  }
}

std::unique_ptr<BannerView> LocalAdNetwork::CreateBanner(std::string_view unitId, AdSize, AdPosition) {
  return MakeBannerHandle(NewState(AdKind::Banner, unitId));
}

std::unique_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(std::string_view unitId) {
  return MakeInterstitialHandle(NewState(AdKind::Interstitial, unitId));
}

std::unique_ptr<RewardedAd> LocalAdNetwork::CreateRewarded(std::string_view unitId) {
  return MakeRewardedHandle(NewState(AdKind::Rewarded, unitId), true);
}

void LocalAdNetwork::Send(AdCommand::Type type, uint64_t adId, AdKind kind, bool fill) {
  outbox_.push_back({type, adId, kind, fill, now_});
}

void LocalAdNetwork::RequestLoad(AdState& ad) {
  ++requests_[Index(ad.kind)];
  Send(AdCommand::Type::Load, ad.id, ad.kind, fill(ad.kind));
}

void LocalAdNetwork::RequestShow(AdState& ad) {
  if (!ad.loaded) {
    LogAbout("ads: ", ad, " is not loaded; nothing shown");
    return;
  }
  if (page_) {
    LogAbout("ads: another advert is showing; ", ad, " not shown");
    return;
  }
  ad.loaded = false;  // a shown advert is used up
  ad.showing = true;
  page_ = Page{ad.id, ad.kind, now_};
  ++shown_[Index(ad.kind)];
  Send(AdCommand::Type::Show, ad.id, ad.kind);
}

void LocalAdNetwork::OwnerGone(AdState& ad) {
  if (bannerShown_ == ad.id) bannerShown_ = 0;
  // A showing rewarded advert still owes its handlers their events; a stand-in is their sender.
  if (ad.kind == AdKind::Rewarded && (ad.showing || ad.delivering > 0)) {
    if (AdStateRef* kept = FindAd(ad.id)) {
      auto it = std::find_if(standIns_.begin(), standIns_.end(), [&](const auto& s) { return s.first == ad.id; });
      std::unique_ptr<RewardedAd> standIn = MakeRewardedHandle(*kept, false);
      if (it != standIns_.end()) {
        std::swap(it->second, standIn);  // the one it replaces goes at the end of this scope
      } else {
        standIns_.emplace_back(ad.id, std::move(standIn));
      }
    }
    return;
  }
  EraseAd(ad.id);  // events still on their way for it are dropped
}

void LocalAdNetwork::ReleaseStandInIfDone(AdState& ad) {
  if (ad.showing || ad.delivering > 0) return;
  auto it = std::find_if(standIns_.begin(), standIns_.end(), [&](const auto& s) { return s.first == ad.id; });
  if (it == standIns_.end()) return;
  std::unique_ptr<RewardedAd> standIn = std::move(it->second);
  standIns_.erase(it);
  EraseAd(ad.id);
}

// ---------------------------------------------------------------- the frame

void LocalAdNetwork::SampleInput(Engine&) { Flush(); }

void LocalAdNetwork::Flush() {
  now_ = ReadClock();
  // Headless: a frame with nothing asked needs no round trip. Desktop: the clock has moved.
  if (outbox_.empty() && options_.mode == AdNetworkMode::Headless) return;
  lastTicket_ = worker_->Submit(outbox_, now_);
}

void LocalAdNetwork::DrainEvents(Engine&) {
  if (lastTicket_ != 0 && !worker_->WaitFor(lastTicket_, kDrainWaitLimit) && !warnedSlow_) {
    warnedSlow_ = true;
    log_.Write("ads: the network's thread is late; its events will arrive in a later frame");
  }
  events_.clear();
  worker_->TakeEvents(events_);
  // By index: a handler may ask for more, but nothing it does reaches this frame's list.
  for (size_t i = 0; i < events_.size(); ++i) Deliver(events_[i]);
}

void LocalAdNetwork::SettleForTest() {
  Flush();
  if (lastTicket_ != 0) worker_->WaitFor(lastTicket_, kDrainWaitLimit);
}

void LocalAdNetwork::Deliver(const AdEvent& e) {
  if (e.type == AdEvent::Type::Initialized) {
    if (initHead_ == initCallbacks_.size()) return;
    std::function<void()> done = std::move(initCallbacks_[initHead_++]);
    if (initHead_ == initCallbacks_.size()) {
      initCallbacks_.clear();
      initHead_ = 0;
    }
    if (done) done();
    return;
  }
  // The page belongs to the network: it ends even when the advert's owner is gone.
  if (page_ && page_->adId == e.adId) {
    if (e.type == AdEvent::Type::Closed) page_.reset();
    if (e.type == AdEvent::Type::EarnedReward) page_->rewardEarned = true;
  }
  AdStateRef* found = FindAd(e.adId);
  if (!found) return;
  AdStateRef ad = *found;  // alive through its handlers, whatever they drop

  // Handlers attached by a handler hear the next event, not this one; each runs from a copy,
  // since attaching may move the list (a small handler's copy takes no heap).
  auto callAll = [&](auto& handlers, auto&&... args) {
    ++ad->delivering;
    const size_t count = handlers.size();
    for (size_t i = 0; i < count; ++i) {
      auto handler = handlers[i];
      if (handler && ad->sender) handler(*ad->sender, args...);
    }
    --ad->delivering;
  };
  switch (e.type) {
    case AdEvent::Type::Loaded:
      ad->loaded = true;
      ++loaded_[Index(ad->kind)];
      if (ad->kind == AdKind::Banner) {
        bannerShown_ = ad->id;
        ++shown_[Index(AdKind::Banner)];
      }
      callAll(ad->onLoaded);
      break;
    case AdEvent::Type::FailedToLoad:
      ad->loaded = false;
      LogAbout("ads: no fill for ", *ad);
      break;
    case AdEvent::Type::EarnedReward:
      callAll(ad->onReward, RewardPaid());
      break;
    case AdEvent::Type::Closed:
      ad->showing = false;
      callAll(ad->onClosed);
      break;
    case AdEvent::Type::Initialized:
      break;
  }
  ReleaseStandInIfDone(*ad);
}

// ---------------------------------------------------------------- fill and the screen

void LocalAdNetwork::SetFill(bool on, std::optional<AdKind> kind) {
  if (kind) {
    fill_[Index(*kind)] = on;
  } else {
    fill_.fill(on);
  }
}

std::optional<AdPage> LocalAdNetwork::showing() const {
  if (!page_) return std::nullopt;
  AdPage page;
  page.kind = page_->kind;
  if (options_.mode == AdNetworkMode::Desktop) {
    // The same sum the network's thread compares against, so "0 s left" and "paid" agree.
    double endsAt = page_->shownAt + options_.timing.countdown;
    page.secondsLeft = now_ >= endsAt ? 0 : static_cast<float>(endsAt - now_);
  } else {
    page.secondsLeft = options_.timing.countdown;  // headless: it ends only when a script says so
  }
  // A rewarded advert may be closed at any time (and then does not pay); an interstitial once
  // its countdown has run out.
  page.closeAvailable = !page_->closing && (page_->kind == AdKind::Rewarded || page.secondsLeft <= 0);
  page.rewardEarned = page_->rewardEarned;
  page.closeControl = layout().CloseControl();
  return page;
}

BannerState LocalAdNetwork::banner() const {
  BannerState state;
  if (bannerShown_ == 0) return state;
  state.shown = true;
  state.area = layout().BannerArea();
  state.height = state.area.height;
  return state;
}

bool LocalAdNetwork::FinishPage(AdCommand::Type how) {
  if (!page_ || page_->closing) return false;
  page_->closing = true;
  Send(how, page_->adId, page_->kind);
  return true;
}

bool LocalAdNetwork::UserClose() { return FinishPage(AdCommand::Type::Close); }
bool LocalAdNetwork::UserWatch() { return FinishPage(AdCommand::Type::Watch); }

bool LocalAdNetwork::PressAt(Vec2 pixel) {
  std::optional<AdPage> page = showing();
  if (!page) return false;
  if (page->closeAvailable && page->closeControl.Contains(pixel)) UserClose();
  return true;
}

bool LocalAdNetwork::PressBack() {
  if (!fullScreenShowing()) return false;
  std::optional<AdPage> page = showing();
  if (page && page->closeAvailable) UserClose();
  return true;
}

}  // namespace ql
