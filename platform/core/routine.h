// Timed routines as C++20 coroutines. A routine is a member function returning Routine that
// suspends with `co_await WaitSeconds{s}`, `co_await NextFrame{}` or `co_await EndOfFrame{}`.
// The engine's scheduler owns the coroutine once it is started (Behaviour::StartRoutine).
#pragma once

#include "platform/core/compat.h"
#include <cstddef>
#include <exception>
#include <utility>

namespace ql {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

// Coroutine frames of ended routines are kept by size for the next ones (bounded), so starting
// a routine during play allocates nothing.
void* TakeRoutineFrame(std::size_t size);
void GiveRoutineFrame(void* frame, std::size_t size) noexcept;

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    static void* operator new(std::size_t size) { return TakeRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { GiveRoutineFrame(frame, size); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(h_); }
  // Hands the coroutine over to its new owner (the scheduler).
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
template <WaitKind K>
struct WaitAwaiter {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = K;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes at the first frame at least `seconds` of scaled time later (never in the same frame).
struct WaitSeconds : detail::WaitAwaiter<WaitKind::Seconds> {
  explicit WaitSeconds(float s) { seconds = s; }
};
// Resumes in the next frame, where delayed calls and timed routines run.
struct NextFrame : detail::WaitAwaiter<WaitKind::NextFrame> {};
// Resumes at the end of this frame, before pending destructions take effect.
struct EndOfFrame : detail::WaitAwaiter<WaitKind::EndOfFrame> {};

}  // namespace ql
