// The file that keeps pending notifications and channels across restarts:
// <data folder>/notifications.json, replaced whole (temp file, then rename) on every change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/notify/notification.h"

namespace ql {

struct NotificationRecord {
  std::vector<NotificationChannel> channels;
  std::vector<Notification> pending;
};

struct NotificationFileRead {
  enum class Status { Missing, Ok, Damaged, Unreadable };
  Status status = Status::Missing;
  NotificationRecord record;
  std::string problem;  // for Damaged and Unreadable
};

// Far more than a few channels and reminders could take; anything larger is refused as damaged.
inline constexpr size_t kMaxNotificationFileBytes = size_t{1} << 20;

std::string NotificationFilePath(const std::string& dataDir);
NotificationFileRead ReadNotificationFile(const std::string& path);
// The same for the file's bytes already in memory (Ok or Damaged).
NotificationFileRead ParseNotificationFile(std::string_view bytes);
bool WriteNotificationFile(const std::string& path, const NotificationRecord& record, std::string* error);
// Renames the file to "<path>.damaged-<N>" with the first N not taken, keeping it for a look later.
bool MoveNotificationFileAside(const std::string& path, std::string* aside, std::string* error);

}  // namespace ql
