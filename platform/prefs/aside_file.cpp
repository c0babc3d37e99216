#include "platform/prefs/aside_file.h"

#include <filesystem>
#include <system_error>

#include "platform/core/aside_name.h"
#include "platform/core/data_file.h"

namespace ql {
namespace fs = std::filesystem;

bool MoveFileAside(const std::string& path, std::string* aside, std::string* error) {
  return MoveToDamagedName(path, {}, aside, error);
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
  if (!MoveToDamagedName(path, {"-wal", "-shm"}, aside, error)) return false;
  std::error_code ec;
  for (const char* side : {"-wal", "-shm"}) {
    if (!PathTaken(path + side)) continue;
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
