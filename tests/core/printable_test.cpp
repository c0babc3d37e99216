// Text shown in log and error lines stays one readable line whatever it held.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/printable.h"

namespace ql {
namespace {

TEST(Printable, ControlCharactersAreEscapedAndLongTextCut) {
  struct Case {
    std::string in;
    std::string escaped;
  };
  const Case cases[] = {
      {"plain text, 1.5 €", "plain text, 1.5 €"},
      {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"csi \xc2\x9b"
       "31m, nbsp \xc2\xa0",
       "csi \\u009b31m, nbsp \xc2\xa0"},
      {std::string("nul\0here", 8), "nul\\x00here"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControls(c.in), c.escaped);

  EXPECT_EQ(Clipped("short"), "short");
  EXPECT_EQ(Clipped(std::string(100, 'x'), 10), "xxxxxxxxxx... (100 bytes)");
  // Never half a character: the cut backs off to the start of the one it would split.
  EXPECT_EQ(Clipped("aaaaaaaaa\xe2\x82\xac tail", 10), "aaaaaaaaa... (17 bytes)");
}

TEST(Printable, EveryLogLineIsOneLineOfBoundedLength) {
  Log log;
  log.Write("physics2d: 'ok' is fine");
  log.Write("Button \"x\nforged line\": unknown action");
  log.Write(std::string(1 << 20, 'y'));
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0], "physics2d: 'ok' is fine");
  EXPECT_EQ(log.lines()[1], "Button \"x\\nforged line\": unknown action");
  EXPECT_LT(log.lines()[2].size(), Log::kMaxLineBytes + 30);
  EXPECT_NE(log.lines()[2].find("(1048576 bytes)"), std::string::npos);
}

TEST(Printable, SaturatingAddHoldsAtTheLimits) {
  EXPECT_EQ(SaturatingAdd(2147483647, 8), 2147483647);
  EXPECT_EQ(SaturatingAdd(-2147483647 - 1, -1), -2147483647 - 1);
  EXPECT_EQ(SaturatingAdd(2147483647, -8), 2147483639);
  EXPECT_EQ(SaturatingAdd(-5, 3), -2);
}

}  // namespace
}  // namespace ql
