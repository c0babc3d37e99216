/*
 * Checks what a path names before opening it, then reads it into memory under a byte limit. The
 * same test runs on the stat result and again on the open descriptor, because the name may point
 * elsewhere by then. The read loop holds the limit a third time, against growth. Failures come
 * back as a status and a one-line text, with no bytes.
 */
#include "platform/core/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ql {
namespace {

std::string KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "of an unknown kind";
}

std::string SizeText(size_t bytes) {
  // Units are used only when they divide evenly: 4194304 gives "4 MB" and 2048 gives "2 KB", but
  // 1536 stays "1536 bytes".
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

std::string Problem(const struct stat& st, size_t maxBytes) {
  if (!S_ISREG(st.st_mode)) return "not a regular file (" + KindOf(st.st_mode) + ")";
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    return "larger than " + SizeText(maxBytes) + " (" + std::to_string(st.st_size) + " bytes)";
  return {};
}

}  // namespace

std::string OddFileProblem(const std::string& path, size_t maxBytes) {
  struct stat st {};
  // A failed stat of any kind yields the empty answer, so empty does not prove that the file can
  // be read.
  if (stat(path.c_str(), &st) != 0) return {};
  return Problem(st, maxBytes);
}

DataFileRead ReadDataFile(const std::string& path, size_t maxBytes) {
  DataFileRead r;
  // stat first: a device is never opened at all (opening some has effects of its own).
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    r.status = errno == ENOENT || errno == ENOTDIR ? DataFileRead::Status::Missing : DataFileRead::Status::Unreadable;
    r.problem = std::strerror(errno);
    return r;
  }
  if (std::string p = Problem(st, maxBytes); !p.empty()) {
    r.status = DataFileRead::Status::Refused;
    r.problem = std::move(p);
    return r;
  }
  // O_NONBLOCK: if a pipe took the name since, open() returns at once and fstat tells.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    r.status = DataFileRead::Status::Unreadable;
    r.problem = std::strerror(errno);
    return r;
  }
  // If fstat itself fails, the problem text is still empty and errno supplies it.
  if (fstat(fd, &st) != 0 || !(r.problem = Problem(st, maxBytes)).empty()) {
    if (r.problem.empty()) r.problem = std::strerror(errno);
    r.status = DataFileRead::Status::Refused;
    close(fd);
    return r;
  }
  // Read to the cap and one byte more: a file that grew since fstat is refused all the same.
  r.bytes.resize(static_cast<size_t>(st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    if (got == r.bytes.size()) {
      // With a limit of 10 and a file of 4 bytes that keeps growing, the buffer goes 5, 10, 11.
      // Once 11 bytes are in, the loop stops and the size test below refuses the file.
      if (r.bytes.size() > maxBytes) break;
      r.bytes.resize(std::min(maxBytes + 1, r.bytes.size() * 2));
    }
    const ssize_t n = read(fd, r.bytes.data() + got, r.bytes.size() - got);
    if (n > 0) {
      got += static_cast<size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      r.status = DataFileRead::Status::Unreadable;
      r.problem = std::strerror(errno);
      close(fd);
      r.bytes.clear();
      return r;
    }
  }
  close(fd);
  if (got > maxBytes) {
    r.status = DataFileRead::Status::Refused;
    r.problem = "larger than " + SizeText(maxBytes) + " (it grew while read)";
    r.bytes.clear();
    return r;
  }
  r.bytes.resize(got);
  r.status = DataFileRead::Status::Ok;
  return r;
}

}  // namespace ql
