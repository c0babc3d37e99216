/*
 * Scans the source once from left to right and cuts a run where a known tag stands. "a<b>c</b>"
 * gives "a" plain and "c" bold. The runs are views, so the source text must outlive them.
 */
#include "platform/ui/rich_text.h"

#include <optional>

namespace ql {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two hex digits per channel: "#FF8000" gives 1, 128/255 and 0, with alpha left at 1 because only
// the nine-character form carries it.
std::optional<Color> ParseHexColor(std::string_view s) {
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// The style at the scan point; the current colour is colors[colorDepth - 1] when colorDepth is
// above 0.
struct Style {
  int boldDepth = 0;
  // A small fixed stack: deeper colour nesting than this keeps the innermost colours.
  Color colors[8];
  int colorDepth = 0;
};

}  // namespace

void SplitTextRuns(std::string_view src, bool rich, bool baseBold, std::vector<TextRun>& out) {
  out.clear();
  if (!rich) {
    if (!src.empty()) out.push_back({src, baseBold, false, {}});
    return;
  }
  Style style;
  size_t runStart = 0;
  // Adds the text since runStart in the current style. Empty stretches, as between two adjacent
  // tags, add no run.
  auto emit = [&](size_t end) {
    if (end > runStart) {
      TextRun r{src.substr(runStart, end - runStart), baseBold || style.boldDepth > 0, style.colorDepth > 0, {}};
      if (r.colored) r.color = style.colors[style.colorDepth - 1];
      out.push_back(r);
    }
  };
  size_t i = 0;
  while (i < src.size()) {
    if (src[i] != '<') {
      ++i;
      continue;
    }
    size_t close = src.find('>', i);
    // With no '>' left there can be no more tags, so the rest goes out as plain text in the last
    // emit.
    if (close == std::string_view::npos) break;
    std::string_view tag = src.substr(i + 1, close - i - 1);
    bool known = true;
    // The change is made on a copy, since the text before the tag must still be emitted in the old
    // style.
    Style next = style;
    if (tag == "b") {
      ++next.boldDepth;
    } else if (tag == "/b") {
      if (next.boldDepth > 0) --next.boldDepth;
    } else if (tag.starts_with("color=")) {
      if (auto c = ParseHexColor(tag.substr(6))) {
        if (next.colorDepth < 8) ++next.colorDepth;
        next.colors[next.colorDepth - 1] = *c;
      } else {
        known = false;
      }
    } else if (tag == "/color") {
      if (next.colorDepth > 0) --next.colorDepth;
    } else {
      known = false;
    }
    if (!known) {
      i = close + 1;
      continue;
    }
    emit(i);
    style = next;
    i = close + 1;
    runStart = i;
  }
  emit(src.size());
}

}  // namespace ql
