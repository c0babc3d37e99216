// How many heap allocations the program has made, when it counts them: a program that wants the
// figure (the app) replaces the global operator new and bumps this counter. Others read "not
// counted".
#pragma once

#include <atomic>

namespace ql {

std::atomic<long long>& HeapAllocationCounter();
// Set once by a program that counts.
std::atomic<bool>& HeapCountingInstalled();

inline bool HeapCounted() { return HeapCountingInstalled().load(std::memory_order_relaxed); }
inline long long HeapAllocations() { return HeapAllocationCounter().load(std::memory_order_relaxed); }

}  // namespace ql
