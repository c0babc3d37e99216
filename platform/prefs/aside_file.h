#pragma once

#include <string>

namespace ql {

// Moves a damaged store and its -wal/-shm side files to "<path>.damaged-<N>" with the first
// N not yet taken, so the bad data is kept for a look later and never overwritten.
// Returns false and sets *error when the main file or its -wal could not be moved.
bool MoveStoreAside(const std::string& path, std::string* aside, std::string* error);

// The same for one file alone (a log, an index).
bool MoveFileAside(const std::string& path, std::string* aside, std::string* error);

// When `path` (a side file of the store) is there but not a regular file of at most
// `maxBytes`: moves it aside, never opened, and returns one line saying so; else empty.
std::string SetAsideOddFile(const std::string& path, size_t maxBytes);

}  // namespace ql
