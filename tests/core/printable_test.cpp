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
      // Right-to-left override and its kin turn the rest of a line round; separators break it.
      {"title \xe2\x80\xaetxt.exe", "title \\u202etxt.exe"},
      {"a\xe2\x80\xa8"
       "b\xe2\x80\xa9"
       "c",
       "a\\u2028b\\u2029c"},
      {"\xe2\x81\xa6x\xe2\x81\xa9 \xe2\x80\x8f \xd8\x9c", "\\u2066x\\u2069 \\u200f \\u061c"},
      {"em\xe2\x80\x94"
       "dash, zwj \xe2\x80\x8d, \xf0\x9f\x8e\x88",
       "em\xe2\x80\x94"
       "dash, zwj \xe2\x80\x8d, \xf0\x9f\x8e\x88"},
      // Bytes that are not UTF-8: strays, overlong forms, surrogates, a cut character.
      {"key \xff\xfe", "key \\xff\\xfe"},
      {"\xc0\xaf \xed\xa0\x80 \xe2\x80", "\\xc0\\xaf \\xed\\xa0\\x80 \\xe2\\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeControls(c.in), c.escaped) << c.in;
    EXPECT_EQ(HasUnsafeText(c.in), EscapeControls(c.in) != c.in && c.in.find('\\') == std::string::npos) << c.in;
  }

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
  log.Write("prefs: bad row for key 'A\xff' \xe2\x80\xae");
  ASSERT_EQ(log.lines().size(), 4u);
  EXPECT_EQ(log.lines()[0], "physics2d: 'ok' is fine");
  EXPECT_EQ(log.lines()[1], "Button \"x\\nforged line\": unknown action");
  EXPECT_LT(log.lines()[2].size(), Log::kMaxLineBytes + 30);
  EXPECT_NE(log.lines()[2].find("(1048576 bytes)"), std::string::npos);
  EXPECT_EQ(log.lines()[3], "prefs: bad row for key 'A\\xff' \\u202e");
}

TEST(Printable, SaturatingAddHoldsAtTheLimits) {
  EXPECT_EQ(SaturatingAdd(2147483647, 8), 2147483647);
  EXPECT_EQ(SaturatingAdd(-2147483647 - 1, -1), -2147483647 - 1);
  EXPECT_EQ(SaturatingAdd(2147483647, -8), 2147483639);
  EXPECT_EQ(SaturatingAdd(-5, 3), -2);
}

}  // namespace
}  // namespace ql
