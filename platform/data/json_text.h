// Reading JSON data files safely: bounded nesting, numbers in range, and short descriptions of
// values for error lines. Every data file (scenes, templates, the scene table, settings) is read
// through here.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ql {

// Arrays and objects nested deeper than this are refused before anything walks them.
inline constexpr int kMaxJsonDepth = 100;

struct JsonReadOptions {
  // Numbers beyond the range of a double (1e400) are read as a marked string, so the reader of
  // the field can refuse them with its own context (see HugeNumberText); else the parse fails.
  bool markHugeNumbers = false;
};

// Parses `text`; on failure returns false and sets `problem` to one short clause such as
// "syntax error at line 3, column 7".
bool ParseJsonText(std::string_view text, nlohmann::json* out, std::string* problem, JsonReadOptions options = {});

// The number as written when `j` is a marked huge number.
std::optional<std::string> HugeNumberText(const nlohmann::json& j);

// A value as an error line shows it: scalars as written (strings quoted, escaped and cut),
// arrays and objects by their size.
std::string ShownJson(const nlohmann::json& j);

// "line L, column C" of byte `byte` of `text`.
std::string LineAndColumn(std::string_view text, size_t byte);

}  // namespace ql
