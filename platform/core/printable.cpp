/*
 * Makes text fit for one line of output by escaping control characters, and clips long values.
 * Clipped cuts the raw bytes first and escapes afterwards, so an escape is never split but the
 * result can be longer than maxBytes.
 */
#include "platform/core/printable.h"

#include <cstdio>

namespace ql {

std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char buf[8];
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7f) {
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
      // U+0080..U+009F: some terminals take these as escape sequences too.
      std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(text[++i]));
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Clipped(std::string_view text, size_t maxBytes) {
  if (text.size() <= maxBytes) return EscapeControls(text);
  // text[cut] is the first byte left out. If it continues a character, the cut moves back to that
  // character's lead byte, so the whole character is dropped.
  size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
  return EscapeControls(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace ql
