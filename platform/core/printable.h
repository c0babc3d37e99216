// Text from files, scripts and stores shown in log lines, error lines and listings: one harmless
// line of readable length, whatever the text held.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ql {

// How many bytes of a quoted value an error or log line shows.
inline constexpr size_t kShownValueBytes = 80;

// Control characters (C0, DEL and UTF-8 encoded C1) and backslashes written as escapes
// (\n, \t, \r, \\, \xNN, \u00NN), so text can neither break a line nor drive a terminal.
std::string EscapeControls(std::string_view text);

// EscapeControls of at most `maxBytes` of `text` (not cutting a UTF-8 character), followed by
// "... (N bytes)" when something was cut.
std::string Clipped(std::string_view text, size_t maxBytes = kShownValueBytes);

}  // namespace ql
