// What `quillop --notifications` prints: the pending notifications in a data folder, soonest
// first, one line each ("YYYY-MM-DD HH:MM:SS  channel  title"), or "no pending notifications".
// Reads the file only; a damaged one is left where it is for the app to deal with.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace ql {

struct NotificationFileRead;

std::vector<std::string> PendingNotificationLines(const std::string& dataDir);
// The lines for a file already read.
std::vector<std::string> PendingNotificationLines(NotificationFileRead read);
void PrintPendingNotifications(const std::string& dataDir, std::ostream& out);

}  // namespace ql
