// Pending notifications kept in the data folder: they survive a restart, a damaged file is moved
// aside, and only sendable notifications are kept.
#include <gtest/gtest.h>

#include "platform/notify/notify.h"
#include "tests/notify/notify_test_folder.h"

namespace ql::testing {
namespace {

// Send refuses a channel that is not registered, so tests register this one before they send; its
// id is the channel Reminder names.
const NotificationChannel kDaily{"daily", "Daily reward", "Reminds you of the daily coins", Importance::High};

// The quotation marks and the non-ASCII UTF-8 character in the text must survive being written to
// JSON and read back.
Notification Reminder(std::string title, LocalDateTime when) {
  return {std::move(title), "Your coins are \"waiting\" \xE2\x9C\xA8", "icon_small", "icon_large", when, "daily"};
}

TEST(FileNotifications, PendingAndChannelsSurviveAReopen) {
  DataFolder folder;
  Log log;
  const Notification first = Reminder("Come back", {2024, 12, 31, 23, 30, 0});
  const Notification second = Reminder("Still here", {2025, 1, 1, 8, 0, 5});
  {
    // The inner block ends this object, so the one opened after it has just the file to go by.
    FileNotifications notifications(folder.path(), log);
    notifications.RegisterChannel(kDaily);
    ASSERT_TRUE(notifications.Send(first));
    ASSERT_TRUE(notifications.Send(second));
  }
  FileNotifications reopened(folder.path(), log);
  // The comparison covers the order too, and the channel is back without being registered again.
  EXPECT_EQ(reopened.Pending(), (std::vector<Notification>{first, second}));
  EXPECT_EQ(reopened.channels(), std::vector<NotificationChannel>{kDaily});
  EXPECT_FALSE(folder.Has("notifications.json.tmp"));
  EXPECT_TRUE(log.lines().empty());
}

TEST(FileNotifications, CancelAllThenSendLeavesExactlyOne) {
  DataFolder folder;
  Log log;
  {
    FileNotifications notifications(folder.path(), log);
    notifications.RegisterChannel(kDaily);
    notifications.Send(Reminder("old 1", {2024, 3, 1, 9, 0, 0}));
    notifications.Send(Reminder("old 2", {2024, 3, 2, 9, 0, 0}));
  }
  {
    FileNotifications notifications(folder.path(), log);  // the next start reschedules
    // CancelAll must clear what was read from the file, not just what this object sent: old 1 and
    // old 2 are already loaded here.
    notifications.CancelAll();
    // kDaily is not registered on this object: the channel read from the file is what lets this
    // Send through.
    notifications.Send(Reminder("new", {2024, 3, 3, 9, 0, 0}));
    ASSERT_EQ(notifications.Pending().size(), 1u);
  }
  FileNotifications reopened(folder.path(), log);
  ASSERT_EQ(reopened.Pending().size(), 1u);
  EXPECT_EQ(reopened.Pending()[0].title, "new");
}

TEST(FileNotifications, ChangesBetweenBeginAndEndAreWrittenOnceAtTheOuterEnd) {
  DataFolder folder;
  Log log;
  FileNotifications notifications(folder.path(), log);
  notifications.RegisterChannel(kDaily);
  notifications.Send(Reminder("old", {2024, 3, 1, 9, 0, 0}));
  // Opens a second object on the same folder, which shows what is on disk at this moment, not what
  // the batch holds in memory.
  auto stored = [&] { return FileNotifications(folder.path(), log).Pending(); };
  notifications.BeginChanges();
  notifications.BeginChanges();
  notifications.CancelAll();
  notifications.Send(Reminder("new", {2024, 3, 3, 9, 0, 0}));
  // The inner end brings the depth from 2 to 1, so the file keeps its old content.
  notifications.EndChanges();
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].title, "old") << "nothing is written before the outer end";
  notifications.EndChanges();
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].title, "new");
  notifications.EndChanges();  // one too many: nothing happens
  // Had the extra end taken the depth below zero, this Send might not be written at once. As it
  // is, new and later make 2.
  notifications.Send(Reminder("later", {2024, 3, 4, 9, 0, 0}));
  EXPECT_EQ(stored().size(), 2u) << "outside a batch every change is written at once";
}

TEST(FileNotifications, ANotificationThatCannotBeSentIsRefusedWithALogLine) {
  struct Case {
    const char* name;
    Notification notification;
    const char* logged;
  };
  Notification unknownChannel = Reminder("a", {2024, 3, 3, 9, 0, 0});
  unknownChannel.channel = "promotions";
  // Each date breaks one limit: February 2024 has 29 days, and hours end at 23. logged is a part
  // of the line, so the third case can leave out its opening.
  const Case cases[] = {
      {"unknown channel", unknownChannel, "notify: \"a\" not sent: no channel \"promotions\""},
      {"30 February", Reminder("b", {2024, 2, 30, 9, 0, 0}), "notify: \"b\" not sent: impossible fire time"},
      {"hour 24", Reminder("c", {2024, 2, 3, 24, 0, 0}), "impossible fire time 2024-02-03 24:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder folder;
    Log log;
    FileNotifications notifications(folder.path(), log);
    notifications.RegisterChannel(kDaily);
    EXPECT_FALSE(notifications.Send(c.notification));
    EXPECT_TRUE(notifications.Pending().empty());
    EXPECT_TRUE(log.Contains(c.logged)) << (log.lines().empty() ? "" : log.lines().back());
  }
}

TEST(FileNotifications, ADamagedFileIsMovedAsideAndTreatedAsEmpty) {
  struct Case {
    const char* name;
    const char* bytes;
    const char* problem;
  };
  // Each text has one defect, so the logged problem tells which check refused it: version 2 comes
  // with both lists intact, and 2023 was no leap year. A single bad entry makes the whole file
  // count as damaged.
  const Case cases[] = {
      {"cut short", R"({"version": 1, "channels": [], "pend)", "not JSON"},
      {"not an object", "[1, 2]", "not an object"},
      {"another version", R"({"version": 2, "channels": [], "pending": []})", "unknown version"},
      {"a missing list", R"({"version": 1, "channels": []})", "no \"pending\""},
      {"a number for a title",
       R"({"version": 1, "channels": [], "pending": [{"title": 3, "text": "", "smallIcon": "",
           "largeIcon": "", "fireTime": "2024-01-01 00:00:00", "channel": "daily"}]})",
       "\"title\" is not a string"},
      {"an impossible date",
       R"({"version": 1, "channels": [], "pending": [{"title": "t", "text": "", "smallIcon": "",
           "largeIcon": "", "fireTime": "2023-02-29 00:00:00", "channel": "daily"}]})",
       "bad fire time \"2023-02-29 00:00:00\""},
      {"an unknown importance",
       R"({"version": 1, "channels": [{"id": "d", "name": "", "description": "", "importance": "loud"}],
           "pending": []})",
       "unknown importance \"loud\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFolder folder;
    // With damaged-1 taken, the next free number is 2, and the checks below show that the earlier
    // copy is not overwritten.
    folder.Write("notifications.json.damaged-1", "an earlier one");
    folder.Write("notifications.json", c.bytes);
    Log log;
    FileNotifications notifications(folder.path(), log);
    EXPECT_TRUE(notifications.Pending().empty());
    // One line covers the whole file: it names the problem in parentheses and the place the file
    // went.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(std::string("(") + c.problem + ")"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("moved to " + folder.File("notifications.json.damaged-2")), std::string::npos);
    EXPECT_EQ(folder.Read("notifications.json.damaged-2"), c.bytes);
    EXPECT_EQ(folder.Read("notifications.json.damaged-1"), "an earlier one");
    EXPECT_FALSE(folder.Has("notifications.json"));

    // The app carries on and writes a good file.
    notifications.RegisterChannel(kDaily);
    EXPECT_TRUE(notifications.Send(Reminder("fresh", {2024, 1, 1, 9, 0, 0})));
    // A new object reads the file written after the move: it holds fresh alone.
    EXPECT_EQ(FileNotifications(folder.path(), log).Pending().size(), 1u);
  }
}

}  // namespace
}  // namespace ql::testing
