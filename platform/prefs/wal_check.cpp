#include "platform/prefs/wal_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/core/data_file.h"
#include "platform/prefs/aside_file.h"
#include "platform/prefs/prefs_schema.h"

#include "platform/core/aside_name.h"

namespace ql {
namespace {

constexpr size_t kHeaderBytes = 32, kFrameHeaderBytes = 24;
constexpr uint32_t kMagic = 0x377f0682, kVersion = 3007000;

uint32_t Big32(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}
uint32_t Little32(const unsigned char* p) {
  return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | uint32_t{p[0]};
}

// The log's running checksum: pairs of 32-bit words in the byte order its magic names.
void Checksum(const unsigned char* p, size_t n, bool bigEndian, uint32_t s[2]) {
  for (size_t i = 0; i + 8 <= n; i += 8) {
    const uint32_t x0 = bigEndian ? Big32(p + i) : Little32(p + i);
    const uint32_t x1 = bigEndian ? Big32(p + i + 4) : Little32(p + i + 4);
    s[0] += x0 + s[1];
    s[1] += x1 + s[0];
  }
}

bool WriteNew(const std::string& path, std::string_view bytes, std::string* error) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(fd) == 0;
  if (!ok) *error = std::strerror(errno);
  ok = close(fd) == 0 && ok;
  return ok;
}

}  // namespace

WalCheck CheckWal(std::string_view text) {
  WalCheck c;
  const auto* b = reinterpret_cast<const unsigned char*>(text.data());
  // No header yet: the log never held a frame.
  if (text.size() < kHeaderBytes) return c;
  const uint32_t magic = Big32(b), pageSize = Big32(b + 8);
  const bool bigEndian = magic & 1;
  uint32_t sum[2] = {0, 0};
  Checksum(b, 24, bigEndian, sum);
  if ((magic & ~1u) != kMagic || Big32(b + 4) != kVersion || pageSize < 512 || pageSize > 65536 ||
      (pageSize & (pageSize - 1)) || sum[0] != Big32(b + 24) || sum[1] != Big32(b + 28)) {
    // SQLite ignores such a log whole; it only matters when frames follow.
    c.damaged = text.size() > kHeaderBytes;
    c.damagedFrame = 0;
    c.what = "its header does not verify";
    c.frames = static_cast<int>((text.size() - kHeaderBytes) / (kFrameHeaderBytes + std::max<uint32_t>(pageSize, 512)));
    c.lostCommits = -1;  // unknown
    return c;
  }
  const std::string_view salts = text.substr(16, 8);
  const size_t frameBytes = kFrameHeaderBytes + pageSize;
  c.verifiedBytes = kHeaderBytes;
  bool failed = false;
  int index = 0;
  for (size_t at = kHeaderBytes; at + frameBytes <= text.size(); at += frameBytes) {
    ++index;
    const unsigned char* f = b + at;
    const bool current = text.substr(at + 8, 8) == salts;
    // Frames of an earlier generation may follow the current ones: the log is reused, not cut.
    if (!current) {
      if (!failed && c.damagedFrame == 0) c.damagedFrame = index;  // a candidate end, or a flipped salt
      continue;
    }
    ++c.frames;
    const bool commit = Big32(f + 4) != 0;
    if (failed || c.damagedFrame != 0) {
      // A frame of this generation after the end: what came before it broke the chain.
      if (!failed) {
        failed = true;
        c.what = "frame " + std::to_string(c.damagedFrame) + " is not of this log";
      }
      c.lostCommits += commit;
      continue;
    }
    Checksum(f, 8, bigEndian, sum);
    Checksum(f + kFrameHeaderBytes, pageSize, bigEndian, sum);
    if (Big32(f) == 0 || sum[0] != Big32(f + 16) || sum[1] != Big32(f + 20)) {
      failed = true;
      c.damagedFrame = index;
      c.what = "frame " + std::to_string(index) + " fails its checksum";
      c.lostCommits += commit;
      continue;
    }
    if (commit) c.verifiedBytes = at + frameBytes;
  }
  // The log's last frame alone failing is what a kill between writing a frame's header and its
  // page leaves in reused space: that commit never returned, and SQLite rightly drops it. A
  // flipped byte there looks the same; only damage with frames of the log after it is told apart.
  if (failed && c.damagedFrame == c.frames && c.what.find("checksum") != std::string::npos) failed = false;
  c.damaged = failed;
  if (!failed) c.damagedFrame = 0, c.lostCommits = 0;
  return c;
}

std::string SetAsideDamagedWal(const std::string& storePath) {
  const std::string wal = storePath + "-wal";
  // Anything but a regular file of a sane size was set aside unread before this.
  const DataFileRead read = ReadDataFile(wal, kMaxStoreBytes);
  if (!read.ok()) return {};
  const std::string& bytes = read.bytes;
  const WalCheck c = CheckWal(bytes);
  if (!c.damaged) return {};
  const std::string lost = c.lostCommits < 0 ? "every commit in it since the last checkpoint"
                                             : std::to_string(c.lostCommits) + " commit" +
                                                   (c.lostCommits == 1 ? "" : "s") + " from there on";
  std::string aside, error;
  if (!MoveFileAside(wal, &aside, &error))
    return "prefs: write-ahead log " + wal + " is damaged (" + c.what + "; " + lost +
           " cannot be read) and could not be moved aside (" + error + ")";
  std::string line = "prefs: write-ahead log " + wal + " is damaged (" + c.what + "); " + lost +
                     " could not be read and are lost; moved it to " + aside;
  if (c.verifiedBytes > kHeaderBytes) {
    std::string error;
    if (WriteNew(wal, std::string_view(bytes).substr(0, c.verifiedBytes), &error))
      line += ", kept what verified before it";
    else
      line += "; what verified before it could not be kept either (" + error + ")";
  }
  return line;
}

}  // namespace ql
