// Text from files, scripts and stores shown in log lines, error lines and listings: one harmless
// line of readable length, whatever the text held.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ql {

// How many bytes of a quoted value an error or log line shows.
inline constexpr size_t kShownValueBytes = 80;

// Control characters (C0, DEL and UTF-8 encoded C1), the line and paragraph separators
// (U+2028, U+2029), the bidirectional controls (U+202E and its kin), bytes that are not UTF-8
// and backslashes written as escapes (\n, \t, \r, \\, \xNN, \uNNNN), so text can neither
// break a line, nor turn it round, nor drive a terminal.
std::string EscapeControls(std::string_view text);

// Whether `text` holds anything EscapeControls would escape, backslashes aside.
bool HasUnsafeText(std::string_view text);

// EscapeControls of at most `maxBytes` of `text` (not cutting a UTF-8 character), followed by
// "... (N bytes)" when something was cut.
std::string Clipped(std::string_view text, size_t maxBytes = kShownValueBytes);

}  // namespace ql
