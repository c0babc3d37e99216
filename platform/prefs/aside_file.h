#pragma once

#include <string>

namespace ql {

// Moves a damaged store and its -wal/-shm side files to "<path>.damaged-<N>" with the first
// N not yet taken, so the bad data is kept for a look later and never overwritten.
// Returns false and sets *error when the main file or its -wal could not be moved.
bool MoveStoreAside(const std::string& path, std::string* aside, std::string* error);

}  // namespace ql
