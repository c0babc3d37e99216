// One app instance per data folder: two instances writing one store would overwrite each
// other's coins. The lock is the operating system's (flock on the folder itself), so it goes
// with the process however that ends, and no lock file can be planted or left stale.
#pragma once

#include <memory>
#include <string>

namespace ql {

class FolderLock {
 public:
  // Takes the folder for this process, or returns null with one line in `error` naming it.
  static std::unique_ptr<FolderLock> Take(const std::string& folder, std::string* error);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace ql
