#include "platform/prefs/aside_file.h"

#include <filesystem>
#include <system_error>

#include "platform/core/aside_name.h"

namespace ql {
namespace fs = std::filesystem;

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
