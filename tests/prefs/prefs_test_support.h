#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace ql::testing {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

// Collects log lines from a store.
struct LogLines {
  std::vector<std::string> lines;
  PrefsLogFn Fn() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, std::string_view bytes);
bool Exists(const std::string& path);
// Names in a folder, sorted.
std::vector<std::string> ListDir(const std::string& dir);

// Runs `body` in a forked child and returns what it returned: empty for success.
std::string RunInChild(const std::function<std::string()>& body);
// The same, as an unprivileged user when we are root, so that file modes bind.
// Returns "skip: ..." when privileges cannot be dropped.
std::string RunUnprivileged(const std::function<std::string()>& body);

}  // namespace ql::testing
