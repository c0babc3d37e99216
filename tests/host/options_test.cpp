/*
 * Feeds argument lists to ParseHostOptions and checks the resulting HostOptions, or the error text
 * when a list is refused.
 */
#include <gtest/gtest.h>

#include "platform/host/options.h"

namespace ql {
namespace {

bool Parse(std::vector<const char*> args, HostOptions& out, std::string& error) {
  // The parser expects a full argv, so a program name goes in front of the flags.
  args.insert(args.begin(), "quillop");
  return ParseHostOptions(static_cast<int>(args.size()), args.data(), out, &error);
}

TEST(Options, ReadsEveryFlag) {
  HostOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--screen", "720x1280", "--safe-area",
                     "0,100,720,1100", "--script", "-"},
                    o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  // safeArea is optional, so the test stops here if it is unset: the next line dereferences it.
  ASSERT_TRUE(o.safeArea);
  EXPECT_EQ(o.safeArea->h, 1100);
  EXPECT_EQ(o.script, "-");
}

TEST(Options, RefusesBadValuesWithOneLine) {
  // --headless is refused on its own, though it is accepted among the flags above. A size with
  // trailing text, 72x1280junk, fails rather than being read as 72x1280.
  const std::vector<std::vector<const char*>> bad = {
      {"--seed", "-3"}, {"--seed", "x"}, {"--screen", "720"}, {"--screen", "0x10"},       {"--safe-area", "1,2,3"},
      {"--data-dir"},   {"--wat"},       {"--headless"},      {"--screen", "72x1280junk"}};
  for (const auto& args : bad) {
    HostOptions o;
    std::string error;
    EXPECT_FALSE(Parse(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace ql
