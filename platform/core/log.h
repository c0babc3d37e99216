// The app's log: plain text lines, kept in memory for the script driver and echoed where the host wants.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ql {

class Log {
 public:
  using Sink = std::function<void(const std::string&)>;
  // Longer lines are cut, and control characters escaped (see printable.h).
  static constexpr size_t kMaxLineBytes = 1000;

  void Write(std::string_view line);
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  // Where lines go besides memory (stderr on the desktop); empty for none.
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Sink sink_;
};

}  // namespace ql
