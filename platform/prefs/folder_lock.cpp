/*
 * Holds an exclusive flock through an open descriptor of the folder, and the destructor releases
 * it by closing that descriptor.
 */
#include "platform/prefs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

FolderLock::~FolderLock() { close(fd_); }

}  // namespace ql
