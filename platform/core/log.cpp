#include "platform/core/log.h"

#include "platform/core/printable.h"

namespace ql {

void Log::Write(std::string_view line) {
  // Lines often quote data (object names, titles, actions): each stays one line of readable length.
  const bool plain = line.size() <= kMaxLineBytes && !HasUnsafeText(line);
  if (plain)
    lines_.text_.append(line);
  else
    lines_.text_.append(Clipped(line, kMaxLineBytes));
  lines_.ends_.push_back(lines_.text_.size());
  if (sink_) sink_(lines_.back());
}

void Log::Write(std::initializer_list<std::string_view> parts) {
  joined_.clear();
  for (std::string_view p : parts) joined_.append(p);
  Write(std::string_view(joined_));
}

// Searches line by line, so a match never spans two lines.
bool Log::Contains(std::string_view text) const {
  for (std::string_view l : lines_)
    if (l.find(text) != std::string_view::npos) return true;
  return false;
}

}  // namespace ql
