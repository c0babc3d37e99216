// The advert network's thread. The main thread hands it batches of commands; it turns them into
// events that wait in a queue until the main thread takes them. Both sides keep their lists'
// capacity, so steady traffic takes nothing from the heap.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads/ad_simulation.h"

namespace ql {

class AdWorker {
 public:
  explicit AdWorker(AdSimulation simulation);
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  // Queues the commands (and empties `commands`, keeping its capacity), then moves the
  // network's clock to `now`. Returns the batch's ticket.
  uint64_t Submit(std::vector<AdCommand>& commands, double now);
  // Blocks until every batch up to `ticket` is processed, or `limit` has passed.
  bool WaitFor(uint64_t ticket, std::chrono::milliseconds limit);
  void TakeEvents(std::vector<AdEvent>& out);
  std::thread::id threadId() const { return thread_.get_id(); }

 private:
  struct Batch {
    uint64_t ticket;
    size_t end;  // its commands end here in the inbox
    double now;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::vector<AdCommand> inbox_;  // the waiting batches' commands, in order
  std::vector<Batch> batches_;
  std::vector<AdEvent> events_;
  uint64_t submitted_ = 0;
  // Written under the mutex; read without it first, so that a frame whose batches are all done
  // (most frames) takes no lock and reads no clock.
  std::atomic<uint64_t> finished_ = 0;
  std::atomic<bool> haveEvents_ = false;
  bool stopping_ = false;
  AdSimulation simulation_;  // touched by the thread only
  std::thread thread_;       // last, so it starts once everything above exists
};

}  // namespace ql
