// What every fuzz target holds to besides not crashing: failures are one short line.
#pragma once

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/printable.h"
#include "platform/data/scene_file.h"

namespace ql::fuzz {

// Aborts (a finding) unless `line` is one line of at most `maxBytes`.
inline void CheckOneShortLine(std::string_view line, size_t maxBytes = 1000) {
  if (line.find('\n') == std::string_view::npos && line.size() <= maxBytes) return;
  std::fprintf(stderr, "fuzz: not one short line (%zu bytes): %.300s\n", line.size(), std::string(line).c_str());
  std::abort();
}

// Aborts unless `line` holds nothing that could change how a terminal shows it: no control
// character, separator, bidirectional control or byte that is not UTF-8.
inline void CheckPrintable(std::string_view line) {
  if (!HasUnsafeText(line)) return;
  std::fprintf(stderr, "fuzz: unsafe text in: %.300s\n", std::string(line).c_str());
  std::abort();
}

// The fuzzed bytes read as a scene file, with every class registered so far; a refusal must be
// one short line (QL_FUZZ_VERBOSE prints it).
inline std::optional<SceneFile> ParseFuzzedScene(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto file = ParseSceneFile("fuzz.json", text, ClassRegistry::Global(), &error);
  if (!file) {
    if (std::getenv("QL_FUZZ_VERBOSE")) std::fprintf(stderr, "%s\n", error.c_str());
    CheckOneShortLine(error);
  }
  return file;
}

}  // namespace ql::fuzz
