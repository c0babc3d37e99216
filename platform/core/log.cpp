#include "platform/core/log.h"

namespace ql {

void Log::Write(std::string_view line) {
  lines_.emplace_back(line);
  if (sink_) sink_(lines_.back());
}

bool Log::Contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace ql
