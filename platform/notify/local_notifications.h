// Local notifications as the app sees them. Main thread only.
#pragma once

#include <vector>

#include "platform/notify/notification.h"

namespace ql {

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // A channel registered again with the same id is replaced.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void CancelAll() = 0;
  // False (with a log line) for an unregistered channel or an impossible fire time.
  virtual bool Send(const Notification& notification) = 0;
  // Sent and not cancelled, in the order they were sent.
  virtual std::vector<Notification> Pending() const = 0;
  // The changes made between the two are kept together: a store that writes a file writes it
  // once, at EndChanges (each write is synced, which costs milliseconds on a busy disk).
  // Pairs may nest.
  virtual void BeginChanges() {}
  virtual void EndChanges() {}
};

}  // namespace ql
