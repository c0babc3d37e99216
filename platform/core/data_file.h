// Reading a data file whole, safely: whatever has the file's name (a pipe, a link to a device,
// something huge) can neither stall the app in open() nor make it read without bound.
#pragma once

#include <cstddef>
#include <string>

namespace ql {

// The most any scene, template, table or settings file may hold.
inline constexpr size_t kMaxDataFileBytes = size_t{4} << 20;

struct DataFileRead {
  enum class Status { Ok, Missing, Refused, Unreadable };
  Status status = Status::Missing;
  std::string bytes;    // the whole file when Ok
  std::string problem;  // why not, for one line: "not a regular file (a pipe)", "larger than 4 MB (...)"
  bool ok() const { return status == Status::Ok; }
};

// Reads `path` (links followed) if it is a regular file of at most `maxBytes`. Nothing but a
// regular file is ever opened, and that without blocking.
DataFileRead ReadDataFile(const std::string& path, size_t maxBytes = kMaxDataFileBytes);

// Empty when `path` is a regular file or nothing at all; else what it is, as the refusal says it
// ("not a regular file (a pipe)"), or "larger than N MB (M bytes)" beyond `maxBytes`.
std::string OddFileProblem(const std::string& path, size_t maxBytes);

}  // namespace ql
