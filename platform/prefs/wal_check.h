// The store's write-ahead log checked before SQLite opens it. SQLite replays a log only up to
// its first frame that fails to verify and then drops the rest without a word; a damaged log is
// therefore moved aside, kept, and named in the log, and only its verified part is replayed.
#pragma once

#include <string>
#include <string_view>

namespace ql {

struct WalCheck {
  bool damaged = false;
  size_t verifiedBytes = 0;  // the header and every frame through the last verified commit
  int frames = 0;            // frames of the log's current generation
  int damagedFrame = 0;      // the first that fails, counted from 1
  int lostCommits = 0;       // commits at or after it
  std::string what;          // why it fails, for the log line
};

// Checks the bytes of a -wal file (format: sqlite.org/fileformat2.html#walformat).
WalCheck CheckWal(std::string_view bytes);

// When "<store>-wal" does not verify: renames it to "<store>-wal.damaged-<N>", puts its verified
// part back as "<store>-wal", and returns one line saying what was lost. Empty when the log is
// sound or absent; a log that cannot be read or moved is left to SQLite and said so.
std::string SetAsideDamagedWal(const std::string& storePath);

}  // namespace ql
