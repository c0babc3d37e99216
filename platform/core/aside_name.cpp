/*
 * Probes numbered names until one is free together with its side names, then renames the file to
 * it. Running out of names comes back as an empty string, which the move turns into false and a
 * message.
 */
#include "platform/core/aside_name.h"

#include <filesystem>
#include <system_error>

namespace ql {

bool PathTaken(const std::string& name) {
  std::error_code ec;
  // symlink_status looks at the link itself, not its target, and a failed check yields a type
  // other than not_found.
  return std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found;
}

std::string FreeDamagedName(const std::string& path, std::initializer_list<const char*> sides) {
  for (int n = 1; n <= 100000; ++n) {
    std::string name = path + ".damaged-" + std::to_string(n);
    bool free = !PathTaken(name);
    // For path "a" and side "-x", N = 1 needs both "a.damaged-1" and "a.damaged-1-x" free.
    for (const char* side : sides) free = free && !PathTaken(name + side);
    if (free) return name;
  }
  return {};
}

bool MoveToDamagedName(const std::string& path, std::initializer_list<const char*> sides, std::string* aside,
                       std::string* error) {
  *aside = FreeDamagedName(path, sides);
  if (aside->empty()) {
    *error = "no free name to move it to";
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(path, *aside, ec);
  if (ec) {
    *error = ec.message();
    return false;
  }
  return true;
}

}  // namespace ql
