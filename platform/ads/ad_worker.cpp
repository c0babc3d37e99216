/*
 * Runs the advert simulation on its own thread, fed by batches of commands and read back as a list
 * of events. Submit numbers each batch, Run works through them in that order, and WaitFor compares
 * a ticket with the last finished number. One mutex guards the queues, but the simulation itself
 * runs unlocked, so submitting does not wait for it.
 */
#include "platform/ads/ad_worker.h"

#include <utility>

namespace ql {

AdWorker::AdWorker(AdSimulation simulation) : simulation_(std::move(simulation)), thread_([this] { Run(); }) {}

AdWorker::~AdWorker() {
  {
    std::lock_guard lock(mutex_);
    // Run checks this before taking more batches, so those still waiting are dropped.
    stopping_ = true;
  }
  work_.notify_one();
  thread_.join();
}

uint64_t AdWorker::Submit(std::vector<AdCommand>& commands, double now) {
  uint64_t ticket;
  {
    std::lock_guard lock(mutex_);
    ticket = ++submitted_;
    inbox_.insert(inbox_.end(), commands.begin(), commands.end());
    // Ends count from the start of the inbox: batches of 2 and 3 commands end at 2 and 5.
    batches_.push_back({ticket, inbox_.size(), now});
  }
  commands.clear();
  work_.notify_one();
  return ticket;
}

bool AdWorker::WaitFor(uint64_t ticket, std::chrono::milliseconds limit) {
  if (finished_.load(std::memory_order_acquire) >= ticket) return true;
  std::unique_lock lock(mutex_);
  return done_.wait_for(lock, limit, [&] { return finished_ >= ticket; });
}

void AdWorker::TakeEvents(std::vector<AdEvent>& out) {
  // Set with the events, before the batch counts as finished: a waited-for batch's events show.
  if (!haveEvents_.load(std::memory_order_acquire)) return;
  std::lock_guard lock(mutex_);
  out.insert(out.end(), events_.begin(), events_.end());
  events_.clear();
  haveEvents_.store(false, std::memory_order_relaxed);
}

void AdWorker::Run() {
  // Swapped with the inbox, so both keep their capacity.
  std::vector<AdCommand> commands;
  std::vector<Batch> batches;
  std::vector<AdEvent> produced;
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stopping_ || !batches_.empty(); });
    if (stopping_) return;
    commands.swap(inbox_);
    batches.swap(batches_);
    lock.unlock();
    size_t begin = 0;
    for (const Batch& batch : batches) {
      for (size_t i = begin; i < batch.end; ++i) simulation_.Apply(commands[i], produced);
      begin = batch.end;
      simulation_.AdvanceTo(batch.now, produced);
      // Events go out and the batch counts as finished under one lock, so a waiter cannot miss the
      // notification.
      lock.lock();
      events_.insert(events_.end(), produced.begin(), produced.end());
      if (!events_.empty()) haveEvents_.store(true, std::memory_order_release);
      produced.clear();
      finished_.store(batch.ticket, std::memory_order_release);
      done_.notify_all();
      if (stopping_) return;
      lock.unlock();
    }
    // Emptied before the next swap hands them back as the inbox, so the ends count from 0 again.
    commands.clear();
    batches.clear();
    lock.lock();
  }
}

}  // namespace ql
