// The app's settings file (assets/settings.json): a flat object of string values, such as advert
// unit identifiers and link addresses. The app names the keys it needs; a missing or malformed
// value stops the start with one line.
#pragma once

#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace ql {

class AppSettings {
 public:
  // Reads `path` and checks that every key in `required` holds a non-empty string.
  bool Load(const std::string& path, std::initializer_list<std::string_view> required, std::string* error);
  // The same for the file's text already in memory.
  bool Parse(const std::string& path, std::string_view text, std::initializer_list<std::string_view> required,
             std::string* error);
  bool Require(std::span<const std::string_view> keys, std::string* error) const;
  bool Require(std::initializer_list<std::string_view> keys, std::string* error) const {
    return Require(std::span<const std::string_view>(keys.begin(), keys.size()), error);
  }
  // The value, or an empty string for a key that is not there.
  const std::string& Get(std::string_view key) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace ql
