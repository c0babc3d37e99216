#include "platform/ads/ad_simulation.h"

#include <utility>

namespace ql {

namespace {
AdEvent Event(AdEvent::Type type, uint64_t adId, AdKind kind) { return {type, adId, kind}; }
}  // namespace

AdSimulation::AdSimulation(AdNetworkMode mode, uint64_t seed, AdTiming timing)
    : mode_(mode), timing_(timing), random_(seed) {}

void AdSimulation::Apply(const AdCommand& c, std::vector<AdEvent>& out) {
  const bool desktop = mode_ == AdNetworkMode::Desktop;
  // Timers due before the command come first: a close after the countdown still pays.
  if (desktop) AdvanceTo(c.time, out);
  switch (c.type) {
    case AdCommand::Type::Initialize:
      out.push_back(Event(AdEvent::Type::Initialized, 0, c.kind));
      break;
    case AdCommand::Type::Load:
      if (desktop) {
        pending_.push_back(
            {c.adId, c.kind, c.fill, c.time + random_.Range(timing_.minLoadDelay, timing_.maxLoadDelay)});
      } else {
        out.push_back(Event(c.fill ? AdEvent::Type::Loaded : AdEvent::Type::FailedToLoad, c.adId, c.kind));
      }
      break;
    case AdCommand::Type::Show:
      showing_ =
          Showing{c.adId, c.kind, desktop ? c.time + timing_.countdown : std::numeric_limits<double>::infinity()};
      break;
    case AdCommand::Type::Watch:
      if (showing_ && showing_->adId == c.adId) FinishShowing(true, out);
      break;
    case AdCommand::Type::Close:
      if (showing_ && showing_->adId == c.adId) FinishShowing(false, out);
      break;
  }
}

void AdSimulation::FinishShowing(bool watchedToEnd, std::vector<AdEvent>& out) {
  if (watchedToEnd && showing_->kind == AdKind::Rewarded && !showing_->paid)
    out.push_back(Event(AdEvent::Type::EarnedReward, showing_->adId, showing_->kind));
  out.push_back(Event(AdEvent::Type::Closed, showing_->adId, showing_->kind));
  showing_.reset();
}

void AdSimulation::AdvanceTo(double now, std::vector<AdEvent>& out) {
  if (mode_ != AdNetworkMode::Desktop) return;
  // Loads complete in the order they fall due (ties in request order); the reward is one more timer.
  // An insertion sort, stable like std::stable_sort but without its scratch buffer: the list is
  // short and nearly in order.
  for (size_t i = 1; i < pending_.size(); ++i)
    for (size_t j = i; j > 0 && pending_[j].due < pending_[j - 1].due; --j) std::swap(pending_[j], pending_[j - 1]);
  size_t done = 0;
  auto payIfDueBefore = [&](double t) {
    if (showing_ && showing_->kind == AdKind::Rewarded && !showing_->paid && showing_->endsAt <= t) {
      showing_->paid = true;
      out.push_back(Event(AdEvent::Type::EarnedReward, showing_->adId, showing_->kind));
    }
  };
  for (; done < pending_.size() && pending_[done].due <= now; ++done) {
    const PendingLoad& p = pending_[done];
    payIfDueBefore(p.due);
    out.push_back(Event(p.fill ? AdEvent::Type::Loaded : AdEvent::Type::FailedToLoad, p.adId, p.kind));
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
  payIfDueBefore(now);
}

}  // namespace ql
