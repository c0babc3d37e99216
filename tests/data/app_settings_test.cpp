// The settings file refuses hostile contents with one short line.
#include <gtest/gtest.h>

#include "platform/data/app_settings.h"

namespace ql::test {
namespace {

TEST(AppSettings, ReadsStringsAndRefusesTheRestWithOneShortLine) {
  struct Case {
    std::string text;
    const char* message;  // nullptr: read fine
  };
  // The huge values show that a message gives a value's kind and size in place of its text: a list
  // holding 50 million bytes becomes "an array of 2 values". In the row with the trailing comma,
  // column 11 is the closing brace, where a key was due.
  const Case cases[] = {
      {R"({"ads.unit": "abc", "link": "https://x"})", nullptr},
      {R"({"a": 1e400})", "s.json: number out of range at line 1, column"},
      {R"({"a": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}",
       "s.json: nested deeper than 100 levels at line 1, column"},
      {R"({"a": [[[[1]]]]})", "s.json: setting \"a\" must be a string, got [[[[1]]]]"},
      {R"({"a": [")" + std::string(50 * 1000 * 1000, 'v') + R"(", 1]})",
       "s.json: setting \"a\" must be a string, got an array of 2 values"},
      {R"({"a": {"b": ")" + std::string(1 << 20, 'z') + "\"}}",
       "s.json: setting \"a\" must be a string, got an object of 1 key"},
      {R"({")" + std::string(1 << 20, 'k') + "\": 3}", "(1048576 bytes)\" must be a string, got 3"},
      {R"({"a": "b",})", "s.json: syntax error at line 1, column 11"},
      {"[1]", "s.json: expected an object"},
  };
  for (const Case& c : cases) {
    AppSettings settings;
    std::string error;
    bool ok = settings.Parse("s.json", c.text, {}, &error);
    if (!c.message) {
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(settings.Get("ads.unit"), "abc");
      continue;
    }
    EXPECT_FALSE(ok);
    // The output is cut, so a message that did quote a huge value would not flood the log.
    EXPECT_NE(error.find(c.message), std::string::npos) << error.substr(0, 300);
    EXPECT_LT(error.size(), 300u);
    // The row with the trailing comma has read "b" under "a" before its fault, so this would catch
    // a failed parse that kept what it had.
    EXPECT_EQ(settings.Get("a"), "");
  }
}

}  // namespace
}  // namespace ql::test
