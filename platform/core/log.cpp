#include "platform/core/log.h"

#include <algorithm>

#include "platform/core/printable.h"

namespace ql {

void Log::Write(std::string_view line) {
  // Lines often quote data (object names, titles, actions): each stays one line of readable length.
  const bool plain = line.size() <= kMaxLineBytes && std::none_of(line.begin(), line.end(), [](char c) {
                       return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
                     });
  if (plain)
    lines_.emplace_back(line);
  else
    lines_.push_back(Clipped(line, kMaxLineBytes));
  if (sink_) sink_(lines_.back());
}

bool Log::Contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace ql
