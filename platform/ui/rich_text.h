// Splits rich text into runs of one style. Runs point into the source string.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace ql {

struct TextRun {
  std::string_view text;
  bool bold = false;
  bool colored = false;  // false: the label's own colour
  Color color;
};

// Appends to `out` (cleared first). With `rich` false the whole text is one run.
void SplitTextRuns(std::string_view source, bool rich, bool baseBold, std::vector<TextRun>& out);

}  // namespace ql
