#include "platform/core/heap_count.h"

namespace ql {

// Constant-initialized, so operator new may use them before any other static is built.
std::atomic<long long>& HeapAllocationCounter() {
  static std::atomic<long long> count{0};
  return count;
}

std::atomic<bool>& HeapCountingInstalled() {
  static std::atomic<bool> installed{false};
  return installed;
}

}  // namespace ql
