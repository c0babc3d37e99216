// The listing `quillop --notifications` prints.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/notify/notify.h"
#include "tests/notify/notify_test_folder.h"

namespace ql::testing {
namespace {

// Checks the exact text of the pending listing for an empty folder, for two stored notifications
// and for a damaged file. The listing functions get only the folder path, so whatever they show
// comes from the file.
TEST(PendingListing, SaysSoWhenThereAreNone) {
  DataFolder folder;
  std::ostringstream out;
  PrintPendingNotifications(folder.path(), out);
  EXPECT_EQ(out.str(), "no pending notifications\n");
}

TEST(PendingListing, OneLinePerNotificationSoonestFirst) {
  DataFolder folder;
  Log log;
  {
    FileNotifications notifications(folder.path(), log);
    notifications.RegisterChannel({"daily", "Daily", "", Importance::Default});
    notifications.RegisterChannel({"news", "News", "", Importance::Low});
    // The later one is sent first, so the expected order can't come from the order of sending.
    notifications.Send({"Later", "", "", "", {2025, 1, 2, 9, 0, 0}, "daily"});
    notifications.Send({"Sooner", "", "", "", {2024, 12, 31, 21, 5, 3}, "news"});
  }
  std::ostringstream out;
  PrintPendingNotifications(folder.path(), out);
  EXPECT_EQ(out.str(), "2024-12-31 21:05:03  news  Sooner\n2025-01-02 09:00:00  daily  Later\n");
}

TEST(PendingListing, LeavesADamagedFileWhereItIs) {
  DataFolder folder;
  folder.Write("notifications.json", "{");
  // A damaged file counts as no notifications, with the reason added in parentheses.
  EXPECT_EQ(PendingNotificationLines(folder.path()),
            std::vector<std::string>{"no pending notifications (the notifications file: not JSON)"});
  // Listing must not repair, move or overwrite the file, so its one byte is still there.
  EXPECT_EQ(folder.Read("notifications.json"), "{");
}

}  // namespace
}  // namespace ql::testing
