// What every fuzz target holds to besides not crashing: failures are one short line.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ql::fuzz {

// Aborts (a finding) unless `line` is one line of at most `maxBytes`.
inline void CheckOneShortLine(std::string_view line, size_t maxBytes = 1000) {
  if (line.find('\n') == std::string_view::npos && line.size() <= maxBytes) return;
  std::fprintf(stderr, "fuzz: not one short line (%zu bytes): %.300s\n", line.size(), std::string(line).c_str());
  std::abort();
}

// Aborts unless `line` holds no control character (it is printed to a terminal).
inline void CheckPrintable(std::string_view line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      std::fprintf(stderr, "fuzz: control character in: %.300s\n", std::string(line).c_str());
      std::abort();
    }
}

}  // namespace ql::fuzz
