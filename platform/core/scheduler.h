// Timed routines and delayed calls. Both run between frames' per-frame calls (step 6) on the
// main thread; routines waiting for the end of the frame run at step 8.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/object_id.h"
#include "platform/core/routine.h"
#include "platform/core/string_map.h"
#include "platform/core/time.h"

namespace ql {

class Behaviour;
class Object;

class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Runs the routine at once up to its first wait.
  void Start(Behaviour& owner, Routine routine, std::string_view name, const Time& now);
  void Stop(const Object& owner, std::string_view name);
  void Invoke(Behaviour& owner, std::string_view operation, double due);
  void CancelInvoke(const Behaviour& owner, std::string_view operation);
  // The object is being destroyed: its routines and delayed calls end with it.
  void ObjectGone(const Object& owner);

  void RunDelayedCalls(const Time& now);   // step 6, first
  void ResumeWaiting(const Time& now);     // step 6, second
  void ResumeEndOfFrame(const Time& now);  // step 8
  void Compact();

  size_t routineCount() const;
  size_t delayedCallCount() const;

 private:
  struct Entry {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    const Object* object = nullptr;
    const std::string* name = nullptr;  // in names_
    WaitKind wait = WaitKind::None;
    double until = 0;
    uint64_t frame = 0;
    uint64_t pass = 0;
    bool running = false;
    bool stopped = false;
  };
  struct Delayed {
    Behaviour* owner = nullptr;
    const Object* object = nullptr;
    const std::string* operation = nullptr;  // in names_
    double due = 0;
    bool done = false;
  };
  void Resume(size_t index, const Time& now);
  void Finish(Entry& e);
  // Routine and operation names are few: kept once, so starting and invoking allocate nothing.
  const std::string* Intern(std::string_view name);

  std::vector<Entry> routines_;
  std::vector<Delayed> delayed_;
  uint64_t pass_ = 0;
  std::unordered_set<std::string, StringHash, std::equal_to<>> names_;
};

}  // namespace ql
