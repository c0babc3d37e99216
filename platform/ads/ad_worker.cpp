#include "platform/ads/ad_worker.h"

#include <utility>

namespace ql {

AdWorker::AdWorker(AdSimulation simulation)
    : simulation_(std::move(simulation)), thread_([this] { Run(); }) {}

AdWorker::~AdWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_one();
  thread_.join();
}

uint64_t AdWorker::Submit(std::vector<AdCommand> commands, double now) {
  uint64_t ticket;
  {
    std::lock_guard lock(mutex_);
    ticket = ++submitted_;
    inbox_.push_back({ticket, std::move(commands), now});
  }
  work_.notify_one();
  return ticket;
}

bool AdWorker::WaitFor(uint64_t ticket, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return done_.wait_for(lock, limit, [&] { return finished_ >= ticket; });
}

void AdWorker::TakeEvents(std::vector<AdEvent>& out) {
  std::lock_guard lock(mutex_);
  out.insert(out.end(), events_.begin(), events_.end());
  events_.clear();
}

void AdWorker::Run() {
  std::vector<AdEvent> produced;
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stopping_ || !inbox_.empty(); });
    if (stopping_) return;
    Batch batch = std::move(inbox_.front());
    inbox_.pop_front();
    lock.unlock();
    for (const AdCommand& c : batch.commands) simulation_.Apply(c, produced);
    simulation_.AdvanceTo(batch.now, produced);
    lock.lock();
    events_.insert(events_.end(), produced.begin(), produced.end());
    produced.clear();
    finished_ = batch.ticket;
    done_.notify_all();
  }
}

}  // namespace ql
