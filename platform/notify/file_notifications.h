// Local notifications kept in a file in the data folder, so they survive restarts. Used by the
// desktop and headless hosts alike; nothing is ever posted to a real notification tray.
#pragma once

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/notify/local_notifications.h"
#include "platform/notify/notification_file.h"

namespace ql {

class FileNotifications final : public LocalNotifications {
 public:
  // Reads <dataDir>/notifications.json. A damaged file is moved aside with one log line and the
  // notifications start empty.
  FileNotifications(std::string dataDir, Log& log);

  void RegisterChannel(const NotificationChannel& channel) override;
  void CancelAll() override;
  bool Send(const Notification& notification) override;
  std::vector<Notification> Pending() const override { return record_.pending; }
  void BeginChanges() override { ++batch_; }
  void EndChanges() override;

  const std::vector<NotificationChannel>& channels() const { return record_.channels; }
  const std::string& path() const { return path_; }

 private:
  void Save();

  std::string path_;
  Log& log_;
  NotificationRecord record_;
  int batch_ = 0;         // open BeginChanges
  bool unsaved_ = false;  // changed within them
};

}  // namespace ql
