/*
 * Turns the stored pending notifications into text lines ordered by fire time. The folder version
 * reads the file and passes the result to the other one, which takes it by value so that it can
 * move the list out and sort it.
 */
#include "platform/notify/pending_listing.h"

#include <algorithm>
#include <utility>

#include "platform/core/printable.h"
#include "platform/notify/fire_time.h"
#include "platform/notify/notification_file.h"

namespace ql {

std::vector<std::string> PendingNotificationLines(const std::string& dataDir) {
  return PendingNotificationLines(ReadNotificationFile(NotificationFilePath(dataDir)));
}

std::vector<std::string> PendingNotificationLines(NotificationFileRead read) {
  std::vector<Notification> pending = std::move(read.record.pending);
  if (pending.empty()) {
    std::string line = "no pending notifications";
    // A missing file has no problem text and gives the plain line; a damaged or unreadable one
    // adds its reason.
    if (!read.problem.empty()) line += " (the notifications file: " + EscapeControls(read.problem) + ")";
    return {line};
  }
  // Stable, so notifications with equal fire times keep the order they were sent in.
  std::stable_sort(pending.begin(), pending.end(), [](const Notification& a, const Notification& b) {
    return CivilSeconds(a.fireTime) < CivilSeconds(b.fireTime);
  });
  std::vector<std::string> lines;
  // Titles and channels are stored data: escaped, so they can neither add lines nor drive the terminal.
  for (const Notification& n : pending)
    lines.push_back(DateTimeText(n.fireTime) + "  " + EscapeControls(n.channel) + "  " + EscapeControls(n.title));
  return lines;
}

void PrintPendingNotifications(const std::string& dataDir, std::ostream& out) {
  for (const std::string& line : PendingNotificationLines(dataDir)) out << line << '\n';
}

}  // namespace ql
