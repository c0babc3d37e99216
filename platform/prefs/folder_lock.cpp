#include "platform/prefs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ql {

std::unique_ptr<FolderLock> FolderLock::Take(const std::string& folder, std::string* error) {
  // O_CLOEXEC keeps a program started from this process from inheriting the descriptor, and with
  // it the lock.
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *error = "the data folder " + folder + " cannot be opened (" + std::strerror(errno) + ")";
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may change errno.
    const int e = errno;
    close(fd);
    *error = e == EWOULDBLOCK ? "the data folder " + folder + " is in use by another running Quillop; close it first"
                              : "the data folder " + folder + " cannot be locked (" + std::strerror(e) + ")";
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

bool FolderLock::TakeFile(const std::string& path, std::string* error) {
  struct stat st {};
  // Only a regular file is opened: a pipe or a device there is the store's to set aside.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
  if (std::find(files_.begin(), files_.end(), std::make_pair(st.st_dev, st.st_ino)) != files_.end()) return true;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return true;  // unreadable: the store will say so
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return true;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    close(fd);
    if (e != EWOULDBLOCK) return true;  // a file system without locks: the folder's lock stands alone
    *error = "the store " + path + " is in use by another running Quillop; close it first";
    return false;
  }
  fileFds_.push_back(fd);
  files_.emplace_back(st.st_dev, st.st_ino);
  return true;
}

FolderLock::~FolderLock() {
  for (int fd : fileFds_) close(fd);
  close(fd_);
}

}  // namespace ql
