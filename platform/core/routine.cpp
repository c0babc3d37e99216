#include "platform/core/routine.h"

#include <array>
#include <new>
#include <vector>
#include "platform/core/poison.h"

namespace ql {
namespace {

constexpr std::size_t kGrain = 64;    // frames are kept in classes of this many bytes
constexpr std::size_t kClasses = 32;  // up to 2 KiB; larger frames come and go
constexpr std::size_t kMaxPerClass = 64;

struct FrameStore {
  std::array<std::vector<void*>, kClasses> kept;
};

// Never destroyed: a routine may end after the thread's other objects are gone.
FrameStore& Store() {
  thread_local FrameStore* store = new FrameStore;
  return *store;
}

// 0 for frames too large to keep.
std::size_t ClassOf(std::size_t size) {
  return size == 0 || size > kClasses * kGrain ? 0 : (size + kGrain - 1) / kGrain;
}

}  // namespace

void* TakeRoutineFrame(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == 0) return ::operator new(size);
  std::vector<void*>& kept = Store().kept[c - 1];
  if (kept.empty()) return ::operator new(c* kGrain);
  void* p = kept.back();
  kept.pop_back();
  QL_UNPOISON(p, c * kGrain);
  return p;
}

void GiveRoutineFrame(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c == 0) {
    ::operator delete(frame);
    return;
  }
  std::vector<void*>& kept = Store().kept[c - 1];
  if (kept.size() >= kMaxPerClass) {
    ::operator delete(frame);
    return;
  }
  if (kept.capacity() == 0) kept.reserve(kMaxPerClass);  // never grows while a frame is given back
  kept.push_back(frame);
  QL_POISON(frame, c * kGrain);
}

}  // namespace ql
