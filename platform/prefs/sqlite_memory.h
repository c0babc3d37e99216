// SQLite's memory, seen and kept: its allocations count in the program's heap figure
// (HeapAllocationCounter), and the small blocks that a statement takes and gives back at every
// step (its cursors, records and registers; Debian builds SQLite without its own lookaside) are
// kept when freed and handed out again, so a steady run of writes takes nothing from the heap.
#pragma once

#include <cstdint>

namespace ql {

// Installs the allocator before SQLite starts; later calls do nothing. False when SQLite had
// already started (it then keeps its default allocator, uncounted).
bool InstallSqliteMemory();

struct SqliteMemoryCounts {
  int64_t fromHeap = 0;  // allocations and growths that reached the default allocator
  int64_t kept = 0;      // served from kept blocks
};
SqliteMemoryCounts SqliteMemoryUse();

}  // namespace ql
