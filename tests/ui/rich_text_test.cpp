/*
 * Checks how marked-up text is cut into runs that each carry one style. Known tags are removed and
 * change the style of what follows, while tags that cannot be read stay in the text. A table
 * compares the runs in order, and a second test turns the markup off.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ql {
namespace {

struct Expected {
  std::string text;
  bool bold;
  bool colored;
  // Compared only when colored is true; the other rows leave it at its default.
  Color color;
};

TEST(RichText, TagsSplitTextIntoStyledRuns) {
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, halfBlue{0, 0, 1, 128.0f / 255};
  // In the nested row, closing green brings back red, so colours stack. 80 in hex is 128, hence an
  // alpha of 128 / 255. The bad colour tag stays as text, yet its closer is still dropped.
  struct Case {
    const char* source;
    std::vector<Expected> runs;
  } cases[] = {
      {"plain", {{"plain", false, false, {}}}},
      {"a <b>bold</b> word", {{"a ", false, false, {}}, {"bold", true, false, {}}, {" word", false, false, {}}}},
      {"<color=#FF0000>red</color>", {{"red", false, true, red}}},
      {"<color=#0000FF80>see</color>", {{"see", false, true, halfBlue}}},
      {"<b><color=#ff0000>r<color=#00FF00>g</color>r</color></b>",
       {{"r", true, true, red}, {"g", true, true, green}, {"r", true, true, red}}},
      {"x <i>y</i> <color=#GG0000>z</color>", {{"x <i>y</i> <color=#GG0000>z", false, false, {}}}},
      {"</b>stray closers</color>", {{"stray closers", false, false, {}}}},
      {"unclosed <b", {{"unclosed <b", false, false, {}}}},
      {"", {}},
  };
  // Reused for all rows, so a split has to replace old runs: the empty source comes last and must
  // leave none.
  std::vector<TextRun> runs;
  for (const Case& c : cases) {
    SplitTextRuns(c.source, true, false, runs);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.source;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.source;
      EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.source;
      EXPECT_EQ(runs[i].colored, c.runs[i].colored) << c.source;
      if (c.runs[i].colored) {
        EXPECT_EQ(runs[i].color, c.runs[i].color) << c.source;
      }
    }
  }
}

TEST(RichText, PlainTextKeepsTagsAndTheLabelsBoldness) {
  std::vector<TextRun> runs;
  // The first flag turns markup off, and the second gives the boldness that the text starts with.
  SplitTextRuns("<b>x</b>", false, true, runs);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<b>x</b>");
  EXPECT_TRUE(runs[0].bold);
}

}  // namespace
}  // namespace ql
