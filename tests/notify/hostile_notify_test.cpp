// The notification file against a hostile data folder and hostile titles.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/notify/notify.h"
#include "tests/notify/notify_test_folder.h"

namespace ql::testing {
namespace {

const NotificationChannel kDaily{"daily", "Daily", "", Importance::Default};

TEST(HostileNotify, APlantedTempLinkIsReplacedNotWrittenThrough) {
  DataFolder folder;
  folder.Write("victim", "keep me");
  // One link leads to an existing file, the other to a name that does not exist. Opening the temp
  // path through the link would overwrite victim in the first round and create nowhere in the
  // second.
  for (const char* target : {"victim", "nowhere"}) {
    SCOPED_TRACE(target);
    ASSERT_EQ(symlink(folder.File(target).c_str(), folder.File("notifications.json.tmp").c_str()), 0);
    Log log;
    FileNotifications notifications(folder.path(), log);
    notifications.RegisterChannel(kDaily);
    EXPECT_TRUE(notifications.Send({"Hi", "", "", "", {2025, 1, 1, 9, 0, 0}, "daily"}));
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_EQ(folder.Read("victim"), "keep me");
    EXPECT_FALSE(folder.Has("nowhere"));
    EXPECT_FALSE(folder.Has("notifications.json.tmp"));
    EXPECT_FALSE(std::filesystem::is_symlink(folder.File("notifications.json")));
    EXPECT_EQ(FileNotifications(folder.path(), log).Pending().size(), 1u);
    // Without this the second round would find the first round's entry and count 2.
    std::filesystem::remove(folder.File("notifications.json"));
  }
}

TEST(HostileNotify, TheListingEscapesControlCharactersOfStoredText) {
  DataFolder folder;
  Log log;
  {
    FileNotifications notifications(folder.path(), log);
    notifications.RegisterChannel({"d\x1b]0;x\x07", "D", "", Importance::Default});
    // The literal is split after \x9b because a hex escape takes every hex digit that follows and
    // would swallow the 1. The bytes c2 9b are UTF-8 for U+009B, a control character that
    // terminals can take as ESC [.
    notifications.Send(
        {"Hi\n2099-01-01 00:00:00  forged  line\x1b[2J\\n\xc2\x9b"
         "1m",
         "",
         "",
         "",
         {2025, 1, 1, 9, 0, 0},
         "d\x1b]0;x\x07"});
  }
  std::vector<std::string> lines = PendingNotificationLines(folder.path());
  ASSERT_EQ(lines.size(), 1u);
  // A backslash in the text is doubled, so a typed \n stays distinct from an escaped line break.
  EXPECT_EQ(lines[0],
            "2025-01-01 09:00:00  d\\x1b]0;x\\x07  Hi\\n2099-01-01 00:00:00  forged  line\\x1b[2J\\\\n\\u009b1m");
}

TEST(HostileNotify, TheListingEscapesSeparatorsAndDirectionControls) {
  DataFolder folder;
  // As a planted file would hold them: JSON escapes for a right-to-left override, the line and
  // paragraph separators, and an isolate.
  folder.Write("notifications.json", R"({"version": 1, "channels": [], "pending": [{"title":
      "Coins \u202egnp.exe\u2028forged\u2029line \u2067x", "text": "", "smallIcon": "", "largeIcon": "",
      "channel": "d\u202d", "fireTime": "2025-01-01 09:00:00"}]})");
  std::vector<std::string> lines = PendingNotificationLines(folder.path());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "2025-01-01 09:00:00  d\\u202d  Coins \\u202egnp.exe\\u2028forged\\u2029line \\u2067x");
}

TEST(HostileNotify, WhatIsNoRegularFileOrTooLargeIsNeverRead) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* problem;
  };
  // Opening a pipe for reading normally waits for a writer, and /dev/zero has no end, so the kind
  // of file must be known before reading. The last case is one byte over the limit: 1048576 + 1 =
  // 1048577.
  const Case cases[] = {
      {"a pipe", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "not a regular file (a pipe)"},
      {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "not a regular file (a device)"},
      {"a file of 1 MB and a byte",
       [](const std::string& p) {
         std::ofstream(p, std::ios::binary) << "{";
         std::filesystem::resize_file(p, (uintmax_t{1} << 20) + 1);
       },
       "larger than 1 MB (1048577 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder folder;
    const std::string path = folder.File("notifications.json");
    c.make(path);
    alarm(10);  // a read that blocks, or never ends, fails the run instead of holding it
    // The listing only reads: it says why on its line and leaves the thing where it is.
    EXPECT_EQ(
        PendingNotificationLines(folder.path()),
        std::vector<std::string>{std::string("no pending notifications (the notifications file: ") + c.problem + ")"});
    // symlink_status looks at the entry itself, where a plain exists on the path would follow a
    // link to its target.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path)));
    Log log;
    {
      // Unlike the listing, this object moves the damaged entry aside, and registering a channel
      // leaves a new file that the last check reads.
      FileNotifications notifications(folder.path(), log);
      EXPECT_TRUE(notifications.Pending().empty());
      notifications.RegisterChannel(kDaily);
    }
    // Cancels the pending alarm, which would otherwise end the process during a later test.
    alarm(0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "notify: " + path + " was damaged (" + c.problem + "); moved to " + path +
                                  ".damaged-1, starting with no notifications");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path + ".damaged-1")));
    EXPECT_NE(folder.Read("notifications.json").find("\"daily\""), std::string::npos) << "a new file in its place";
  }
}

TEST(HostileNotify, AHugeDamagedValueIsCutInTheProblem) {
  DataFolder folder;
  // The file is valid JSON, so what fails is the fireTime text; the message gives its length,
  // 100000 bytes, in place of the whole value.
  folder.Write("notifications.json", R"({"version": 1, "channels": [], "pending": [{"title": "t", "text": "",
      "smallIcon": "", "largeIcon": "", "channel": "d", "fireTime": ")" +
                                         std::string(100000, '9') + "\"}]}");
  std::vector<std::string> lines = PendingNotificationLines(folder.path());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LT(lines[0].size(), 300u);
  EXPECT_NE(lines[0].find("(100000 bytes)"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace ql::testing
