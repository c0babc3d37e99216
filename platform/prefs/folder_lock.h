// One app instance per data folder: two instances writing one store would overwrite each
// other's coins. The lock is the operating system's (flock on the folder itself), so it goes
// with the process however that ends, and no lock file can be planted or left stale.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ql {

class FolderLock {
 public:
  // Takes the folder for this process, or returns null with one line in `error` naming it.
  static std::unique_ptr<FolderLock> Take(const std::string& folder, std::string* error);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the file a store at `path` opens as well, its links followed: a store linked in from
  // another data folder must not get past that folder's instance, which holds the same file.
  // Called before the store opens and again after (a store set aside or rebuilt is a new file).
  // Nothing there, or no regular file, is nothing to take. False, with one line in `error`, when
  // another instance holds it.
  bool TakeFile(const std::string& path, std::string* error);

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
  // Kept open to the end: closing one would drop the locks SQLite holds on that file.
  std::vector<int> fileFds_;
  std::vector<std::pair<dev_t, ino_t>> files_;
};

}  // namespace ql
