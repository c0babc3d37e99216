/*
 * Keeps suspended routines and delayed calls in two vectors and runs those that are due when the
 * frame loop calls in. Ended entries are emptied or marked done but stay in place, so indexes hold
 * while a pass runs user code that may append more; Compact removes them and so must run outside
 * the passes. Each resume stamps the entry with the current frame and pass, which decides when it
 * may run again.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace ql {

namespace {
// 60 frames of 1/60 s add up to a hair under 1 s in floating point; a wait of 1 s must still end there.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  for (auto& e : routines_)
    if (e.handle && !e.running) e.handle.destroy();
}

void Scheduler::Start(Behaviour& owner, Routine routine, std::string_view name, const Time& now) {
  if (!routine) return;
  Entry e;
  e.handle = routine.Release();
  e.owner = &owner;
  e.object = &owner.object();
  e.name = Intern(name);
  e.frame = now.frame;
  routines_.push_back(std::move(e));
  Resume(routines_.size() - 1, now);
}

// The set is node-based, so the returned pointer stays valid when later names make it rehash.
const std::string* Scheduler::Intern(std::string_view name) {
  auto it = names_.find(name);
  if (it == names_.end()) it = names_.emplace(name).first;
  return &*it;
}

void Scheduler::Finish(Entry& e) {
  if (e.handle) e.handle.destroy();
  e.handle = {};
  e.owner = nullptr;
  e.object = nullptr;
}

void Scheduler::Resume(size_t index, const Time& now) {
  routines_[index].running = true;
  Routine::Handle h = routines_[index].handle;
  h.resume();
  // The routine may have started others: the vector may have moved.
  Entry& e = routines_[index];
  e.running = false;
  if (h.done() || e.stopped) {
    Finish(e);
    return;
  }
  auto& p = h.promise();
  e.wait = p.wait;
  // Counted from this resume: 0.5 s asked for at time 2.0 is due at 2.5.
  e.until = now.time + p.seconds;
  e.frame = now.frame;
  e.pass = pass_;
}

// Matches by object, so it ends routines of this name whichever of the object's behaviours started
// them; CancelInvoke matches the single behaviour.
void Scheduler::Stop(const Object& owner, std::string_view name) {
  for (auto& e : routines_) {
    if (!e.handle || e.object != &owner || *e.name != name) continue;
    if (e.running)
      e.stopped = true;  // cannot destroy a frame that is executing; ends at its next wait
    else
      Finish(e);
  }
}

void Scheduler::Invoke(Behaviour& owner, std::string_view operation, double due) {
  delayed_.push_back(Delayed{&owner, &owner.object(), Intern(operation), due, false});
}

void Scheduler::CancelInvoke(const Behaviour& owner, std::string_view operation) {
  for (auto& d : delayed_)
    if (d.owner == &owner && *d.operation == operation) d.done = true;
}

void Scheduler::ObjectGone(const Object& owner) {
  for (auto& e : routines_)
    if (e.handle && e.object == &owner) Finish(e);
  for (auto& d : delayed_)
    if (d.object == &owner) d.done = true;
}

void Scheduler::RunDelayedCalls(const Time& now) {
  // Calls scheduled while running these wait for a later pass, even with no delay.
  size_t n = delayed_.size();
  for (size_t i = 0; i < n; ++i) {
    if (delayed_[i].done || delayed_[i].due > now.time + kTimeSlack) continue;
    // Left undone rather than dropped; ObjectGone marks it when the object goes.
    if (delayed_[i].owner->object().pendingDestroy()) continue;
    // Marked before the call, and the owner copied, because the operation may invoke again and
    // move the vector.
    delayed_[i].done = true;
    Behaviour* owner = delayed_[i].owner;
    owner->CallOperation(*delayed_[i].operation);
  }
}

void Scheduler::ResumeWaiting(const Time& now) {
  uint64_t pass = ++pass_;
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = routines_[i];
    // The frame test makes even a zero-second wait last until the next frame.
    if (!e.handle || e.pass >= pass || e.frame >= now.frame) continue;
    if (e.object->pendingDestroy()) continue;
    bool due = (e.wait == WaitKind::NextFrame || e.wait == WaitKind::None) ||
               (e.wait == WaitKind::Seconds && e.until <= now.time + kTimeSlack);
    if (due) Resume(i, now);
  }
}

void Scheduler::ResumeEndOfFrame(const Time& now) {
  uint64_t pass = ++pass_;
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = routines_[i];
    // No frame test here: a routine that began this wait earlier in the frame resumes now, while
    // one that waits again during this pass carries its number and is left for the next.
    if (e.handle && e.wait == WaitKind::EndOfFrame && e.pass < pass) Resume(i, now);
  }
}

void Scheduler::Compact() {
  std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
  std::erase_if(delayed_, [](const Delayed& d) { return d.done; });
}

// Skips ended entries that Compact has not yet removed.
size_t Scheduler::routineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return e.handle != nullptr; }));
}

size_t Scheduler::delayedCallCount() const {
  return static_cast<size_t>(std::count_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return !d.done; }));
}

}  // namespace ql
