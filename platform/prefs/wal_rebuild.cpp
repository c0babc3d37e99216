/*
 * Recovers a store whose main file is missing or empty while its write-ahead log still holds data
 * past the header. CheckWal decides how much of the log verifies, Rebuild lays the newest copy of
 * each page out as a database image in memory, and Install puts that image in the store's place.
 * The image is complete before the log is moved, and the log is moved before the new store
 * appears, so the old log never sits beside the rebuilt file.
 */
#include "platform/prefs/wal_rebuild.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

#include "platform/core/data_file.h"
#include "platform/prefs/aside_file.h"
#include "platform/prefs/prefs_schema.h"
#include "platform/prefs/wal_check.h"

namespace ql {
namespace {

constexpr size_t kHeaderBytes = 32, kFrameHeaderBytes = 24;

uint32_t Big32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
}

struct Image {
  std::string bytes;  // the store as of the last verified commit; empty when it cannot be had
  int commits = 0;
  std::string why;  // why not
};

// Every frame before `verifiedBytes` verified, in order; the latest copy of a page wins.
Image Rebuild(std::string_view wal, size_t verifiedBytes) {
  Image image;
  // Needs a header that CheckWal has verified: the page size sets the stride and is not checked
  // again here.
  const uint32_t pageSize = Big32(wal.data() + 8);
  const size_t frameBytes = kFrameHeaderBytes + pageSize;
  std::map<uint32_t, std::string_view> pages;
  uint32_t pageCount = 0;
  // With 4096-byte pages a frame takes 4120 bytes, so two verified frames end at 8272 and the loop
  // reads at 32 and 4152.
  for (size_t at = kHeaderBytes; at + frameBytes <= verifiedBytes; at += frameBytes) {
    pages[Big32(wal.data() + at)] = wal.substr(at + kFrameHeaderBytes, pageSize);
    // Nonzero only in a commit frame, where it is the store's size in pages. The last commit's
    // size wins, so pages cut off by a later shrink are left out below.
    if (const uint32_t size = Big32(wal.data() + at + 4); size != 0) {
      pageCount = size;
      ++image.commits;
    }
  }
  if (image.commits == 0) {
    image.why = "no commit in it verifies";
    return image;
  }
  // Widened to 64 bits so the product cannot wrap before it is compared.
  if (static_cast<uint64_t>(pageCount) * pageSize > kMaxStoreBytes) {
    image.why = "it describes a store of " + std::to_string(pageCount) + " pages";
    return image;
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(pageCount) * pageSize);
  for (uint32_t p = 1; p <= pageCount; ++p) {
    auto it = pages.find(p);
    if (it == pages.end()) {
      // Pages checkpointed into the file before it was emptied: the log alone is not the store.
      image.why = "page " + std::to_string(p) + " of the store is not in it";
      return image;
    }
    bytes.append(it->second);
  }
  image.bytes = std::move(bytes);
  return image;
}

// Writes the rebuilt store beside the empty one, synced, then renames it into place.
bool Install(const std::string& storePath, const std::string& bytes, std::string* error) {
  const std::string temp = storePath + ".rebuilt";
  // A leftover from an interrupted run would make the O_EXCL open below fail; having none is the
  // normal case.
  if (unlink(temp.c_str()) != 0 && errno != ENOENT) {
    *error = std::strerror(errno);
    return false;
  }
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  // A short write counts as failure, and the sync comes before the rename so the store's name
  // never refers to unsynced contents.
  bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(fd) == 0;
  if (!ok) *error = std::strerror(errno);
  ok = close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, storePath, ec);
  if (ok && ec) {
    *error = ec.message();
    ok = false;
  }
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace

std::string RecoverLogOfEmptyStore(const std::string& storePath) {
  struct stat st {};
  // A failed stat, as for a missing store, goes on like an empty file.
  if (stat(storePath.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size > 0)) return {};
  const std::string wal = storePath + "-wal";
  const DataFileRead log = ReadDataFile(wal, kMaxStoreBytes);
  if (!log.ok() || log.bytes.size() <= kHeaderBytes) return {};  // no frame: SQLite drops nothing

  const WalCheck check = CheckWal(log.bytes);
  // At or below the header size no commit verified, and the page size may be unverified too, so
  // Rebuild is not called.
  const Image image = check.verifiedBytes > kHeaderBytes ? Rebuild(log.bytes, check.verifiedBytes)
                                                         : Image{{}, 0, "no commit in it verifies"};
  std::string line = "prefs: store " + storePath + " is empty but its write-ahead log " + wal + " holds " +
                     std::to_string(check.frames) + " frame" + (check.frames == 1 ? "" : "s");
  std::string aside, error;
  if (!MoveFileAside(wal, &aside, &error))
    return line + " that SQLite may drop unread; it could not be moved aside (" + error + ")";
  line += "; moved it to " + aside;
  if (image.bytes.empty()) return line + " and started empty (" + image.why + ")";
  if (!Install(storePath, image.bytes, &error))
    return line + " and started empty (the store rebuilt from it could not be written: " + error + ")";
  line += " and rebuilt the store from its " + std::to_string(image.commits) + " verified commit" +
          (image.commits == 1 ? "" : "s");
  // A torn last frame does not count as damage in CheckWal, so it adds nothing here.
  if (check.damaged) line += " (" + check.what + "; what follows it is lost)";
  return line;
}

}  // namespace ql
