#include "platform/host/console_lines.h"

namespace ql {

namespace {

// The words the engine's and the app's problem lines are written with.
constexpr std::string_view kProblemMarks[] = {
    "cannot",          "could not",     "damaged", "not sent",       "refused", "unknown",      "beyond",    "left out",
    "no audio device", "is not in the", "is late", "does not exist", "Failed",  "no behaviour", "a second ",
};

}  // namespace

bool IsProblemLine(std::string_view line) {
  for (std::string_view mark : kProblemMarks)
    if (line.find(mark) != std::string_view::npos) return true;
  return false;
}

}  // namespace ql
