/*
 * Loads a flat JSON object of strings into a map and checks that the keys the caller needs hold
 * text. Load reads the bytes and hands them to Parse, which fills the map and ends with Require; a
 * failure in any of them returns false with one line in error, led by the path. Get only looks up,
 * so a key nobody required can come back empty without a report.
 */
#include "platform/data/app_settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/data_file.h"
#include "platform/core/printable.h"
#include "platform/data/json_text.h"

namespace ql {

bool AppSettings::Load(const std::string& path, std::initializer_list<std::string_view> required, std::string* error) {
  path_ = path;
  values_.clear();
  DataFileRead read = ReadDataFile(path);
  if (!read.ok()) {
    *error = path + ": " + (read.status == DataFileRead::Status::Refused ? read.problem : "cannot be read");
    return false;
  }
  return Parse(path, read.bytes, required, error);
}

bool AppSettings::Parse(const std::string& path, std::string_view text,
                        std::initializer_list<std::string_view> required, std::string* error) {
  path_ = path;
  values_.clear();
  nlohmann::json j;
  std::string problem;
  if (!ParseJsonText(text, &j, &problem)) {
    *error = path + ": " + problem;
    return false;
  }
  if (!j.is_object()) {
    *error = path + ": expected an object of \"key\": \"value\" settings";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.value().is_string()) {
      *error = path + ": setting \"" + Clipped(it.key()) + "\" must be a string, got " + ShownJson(it.value());
      // Drops the settings already copied, so a bad value leaves no half-read set; a failure in
      // Require keeps what was read.
      values_.clear();
      return false;
    }
    values_[it.key()] = it.value().get<std::string>();
  }
  return Require(required, error);
}

bool AppSettings::Require(std::span<const std::string_view> keys, std::string* error) const {
  for (std::string_view k : keys) {
    auto it = values_.find(k);
    if (it == values_.end() || it->second.empty()) {
      *error = path_ + ": setting \"" + Clipped(k) + "\" is missing or empty";
      return false;
    }
  }
  return true;
}

// For a found key the reference points into values_, so the next Load or Parse ends its life.
const std::string& AppSettings::Get(std::string_view key) const {
  static const std::string empty;
  auto it = values_.find(key);
  return it == values_.end() ? empty : it->second;
}

}  // namespace ql
