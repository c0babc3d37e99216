// The objects the app holds: thin handles over the shared advert state, and the kept storage
// that lets adverts come and go without the heap.
#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

#include "platform/ads/ad_state.h"
#include "platform/core/poison.h"

namespace ql {

namespace {

// Never destroyed: a handle may outlive every network and static destructor.
std::vector<AdState*>& SpareStates() {
  static auto* spare = new std::vector<AdState*>();
  return *spare;
}

// The blocks of dropped handles, all one size (the largest handle class).
std::vector<void*>& SpareHandleBlocks() {
  static auto* spare = new std::vector<void*>();
  return *spare;
}

class HandleCore {
 public:
  HandleCore(AdStateRef state, bool owner) : state_(std::move(state)), owner_(owner) {}
  ~HandleCore() {
    if (owner_ && state_->host) state_->host->OwnerGone(*state_);
  }
  HandleCore(const HandleCore&) = delete;
  HandleCore& operator=(const HandleCore&) = delete;

  void Load() {
    if (state_->host) state_->host->RequestLoad(*state_);
  }
  bool IsLoaded() const { return state_->host && state_->loaded; }
  void Show() {
    if (state_->host) state_->host->RequestShow(*state_);
  }
  AdState& state() const { return *state_; }

 private:
  AdStateRef state_;
  bool owner_;
};

// Handles are made and dropped with every advert; their blocks are kept for the next ones
// (poisoned while kept, so a use after delete still fails under the address sanitizer).
constexpr size_t kHandleBlock = 4 * sizeof(void*);

struct KeptHandleStorage {
  static void* operator new(size_t n) {
    static_assert(alignof(std::max_align_t) >= alignof(void*));
    if (n > kHandleBlock) return ::operator new(n);
    auto& spare = SpareHandleBlocks();
    if (spare.empty()) return ::operator new(kHandleBlock);
    void* p = spare.back();
    spare.pop_back();
    QL_UNPOISON(p, kHandleBlock);
    return p;
  }
  static void operator delete(void* p, size_t n) {
    if (n > kHandleBlock) return ::operator delete(p);
    QL_POISON(p, kHandleBlock);
    SpareHandleBlocks().push_back(p);
  }
};

class Banner final : public BannerView, public KeptHandleStorage {
 public:
  explicit Banner(AdStateRef s) : core_(std::move(s), true) {}
  void LoadAd(const AdRequest&) override { core_.Load(); }

 private:
  HandleCore core_;
};

class Interstitial final : public InterstitialAd, public KeptHandleStorage {
 public:
  explicit Interstitial(AdStateRef s) : core_(std::move(s), true) {}
  void LoadAd(const AdRequest&) override { core_.Load(); }
  bool IsLoaded() const override { return core_.IsLoaded(); }
  void Show() override { core_.Show(); }

 private:
  HandleCore core_;
};

class Rewarded final : public RewardedAd, public KeptHandleStorage {
 public:
  Rewarded(AdStateRef s, bool owner) : core_(std::move(s), owner) { core_.state().sender = this; }
  ~Rewarded() override {
    if (core_.state().sender == this) core_.state().sender = nullptr;
  }
  void OnAdLoaded(AdHandler h) override { core_.state().onLoaded.push_back(std::move(h)); }
  void OnUserEarnedReward(RewardHandler h) override { core_.state().onReward.push_back(std::move(h)); }
  void OnAdClosed(AdHandler h) override { core_.state().onClosed.push_back(std::move(h)); }
  void LoadAd(const AdRequest&) override { core_.Load(); }
  bool IsLoaded() const override { return core_.IsLoaded(); }
  void Show() override { core_.Show(); }
  const std::string& unitId() const override { return core_.state().unitId; }

 private:
  HandleCore core_;
};

}  // namespace

AdStateRef AdStateRef::Make(AdKind kind, uint64_t id, std::string_view unitId) {
  auto& spare = SpareStates();
  AdStateRef ref;
  if (spare.empty()) {
    ref.state_ = new AdState();
  } else {
    ref.state_ = spare.back();
    spare.pop_back();
  }
  AdState& s = *ref.state_;
  s.id = id;
  s.kind = kind;
  s.unitId.assign(unitId);
  s.host = nullptr;
  s.loaded = false;
  s.showing = false;
  s.delivering = 0;
  s.sender = nullptr;
  s.holders = 1;
  return ref;
}

void AdStateRef::Release() {
  AdState* s = std::exchange(state_, nullptr);
  if (!s || --s->holders > 0) return;
  // The handlers go now, as they did with the advert; their lists keep their capacity.
  s->onLoaded.clear();
  s->onReward.clear();
  s->onClosed.clear();
  s->host = nullptr;
  s->sender = nullptr;
  SpareStates().push_back(s);
}

std::unique_ptr<BannerView> MakeBannerHandle(AdStateRef state) { return std::make_unique<Banner>(std::move(state)); }
std::unique_ptr<InterstitialAd> MakeInterstitialHandle(AdStateRef state) {
  return std::make_unique<Interstitial>(std::move(state));
}
std::unique_ptr<RewardedAd> MakeRewardedHandle(AdStateRef state, bool owner) {
  return std::make_unique<Rewarded>(std::move(state), owner);
}

}  // namespace ql
