#include "platform/prefs/aside_file.h"

#include <filesystem>
#include <system_error>

#include "platform/core/data_file.h"

namespace ql {
namespace {

namespace fs = std::filesystem;

bool Taken(const std::string& name) {
  std::error_code ec;
  // symlink_status: a dangling link still occupies the name. A name that cannot be
  // checked counts as taken.
  return fs::symlink_status(name, ec).type() != fs::file_type::not_found;
}

// Bounded so a folder that cannot be listed does not spin forever.
std::string FreeAsideName(const std::string& path, bool withSideFiles) {
  for (int n = 1; n <= 100000; ++n) {
    std::string name = path + ".damaged-" + std::to_string(n);
    if (!Taken(name) && (!withSideFiles || (!Taken(name + "-wal") && !Taken(name + "-shm")))) return name;
  }
  return {};
}

}  // namespace

bool MoveFileAside(const std::string& path, std::string* aside, std::string* error) {
  *aside = FreeAsideName(path, false);
  if (aside->empty()) {
    *error = "no free name to move it to";
    return false;
  }
  std::error_code ec;
  fs::rename(path, *aside, ec);
  if (ec) *error = ec.message();
  return !ec;
}

std::string SetAsideOddFile(const std::string& path, size_t maxBytes) {
  const std::string odd = OddFileProblem(path, maxBytes);
  if (odd.empty()) return {};
  std::string aside, error;
  if (!MoveFileAside(path, &aside, &error))
    return "prefs: " + path + " is " + odd + " and could not be moved aside (" + error + ")";
  return "prefs: " + path + " is " + odd + "; moved it to " + aside + ", unread";
}

bool MoveStoreAside(const std::string& path, std::string* aside, std::string* error) {
  *aside = FreeAsideName(path, true);
  if (aside->empty()) {
    *error = "no free name to move it to";
    return false;
  }
  std::error_code ec;
  fs::rename(path, *aside, ec);
  if (ec) {
    *error = ec.message();
    return false;
  }
  for (const char* side : {"-wal", "-shm"}) {
    if (!Taken(path + side)) continue;
    fs::rename(path + side, *aside + side, ec);
    // A stale -wal left beside the new file would be replayed into it; a stale -shm is rebuilt.
    if (ec && side[1] == 'w') {
      *error = "moved the file but not its -wal: " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace ql
