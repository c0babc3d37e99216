// A fresh data folder for one test, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace ql::testing {

// Makes a uniquely named directory for a test and removes it with its contents when the object
// goes out of scope. Copying is deleted, since two owners would both remove the same directory.
// The path is empty when creation fails, and the destructor then removes nothing.
class DataFolder {
 public:
  DataFolder() {
    std::string base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    std::string pattern = base + "/ql-notify-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~DataFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
  bool Has(std::string_view name) const { return std::filesystem::exists(File(name)); }
  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  std::string Read(std::string_view name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string path_;
};

}  // namespace ql::testing
