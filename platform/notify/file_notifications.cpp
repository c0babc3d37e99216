/*
 * Keeps notification channels and pending notifications in record_ and mirrors them to one file.
 * The constructor loads that file, and each change edits record_ first and then calls Save, which
 * writes the whole record. While batch_ is above zero Save only sets unsaved_, and the EndChanges
 * that brings the count to zero does a single write for the group.
 */
#include "platform/notify/file_notifications.h"

#include <algorithm>
#include <utility>

#include "platform/notify/fire_time.h"

namespace ql {

FileNotifications::FileNotifications(std::string dataDir, Log& log) : path_(NotificationFilePath(dataDir)), log_(log) {
  NotificationFileRead read = ReadNotificationFile(path_);
  switch (read.status) {
    case NotificationFileRead::Status::Missing:
      break;
    case NotificationFileRead::Status::Ok:
      record_ = std::move(read.record);
      break;
    case NotificationFileRead::Status::Damaged: {
      std::string aside, error;
      // Save writes to this same path, so the damaged file has to be moved before the first change
      // replaces it.
      if (MoveNotificationFileAside(path_, &aside, &error)) {
        log_.Write("notify: " + path_ + " was damaged (" + read.problem + "); moved to " + aside +
                   ", starting with no notifications");
      } else {
        log_.Write("notify: " + path_ + " was damaged (" + read.problem + ") and could not be moved aside (" + error +
                   "); starting with no notifications");
      }
      break;
    }
    case NotificationFileRead::Status::Unreadable:
      log_.Write("notify: cannot read " + path_ + " (" + read.problem + "); starting with no notifications");
      break;
  }
}

void FileNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto it = std::find_if(record_.channels.begin(), record_.channels.end(),
                         [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (it == record_.channels.end()) {
    record_.channels.push_back(channel);
  } else if (*it == channel) {
    return;  // the app registers its channels at every start: no write for that
  } else {
    *it = channel;
  }
  Save();
}

void FileNotifications::CancelAll() {
  if (record_.pending.empty()) return;
  record_.pending.clear();
  Save();
}

// True means the notification joined the pending list, even if the write failed or is still held
// back by a batch. Its channel must be registered first, and sending the same one twice keeps
// both.
bool FileNotifications::Send(const Notification& n) {
  if (!IsValidDateTime(n.fireTime)) {
    log_.Write("notify: \"" + n.title + "\" not sent: impossible fire time " + DateTimeText(n.fireTime));
    return false;
  }
  bool known = std::any_of(record_.channels.begin(), record_.channels.end(),
                           [&](const NotificationChannel& c) { return c.id == n.channel; });
  if (!known) {
    log_.Write("notify: \"" + n.title + "\" not sent: no channel \"" + n.channel + "\"");
    return false;
  }
  record_.pending.push_back(n);
  Save();
  return true;
}

void FileNotifications::EndChanges() {
  // The order matters: an unmatched call stops at the zero test before the count can drop below
  // it. With two nested batches, the first call lowers 2 to 1 and returns; the second reaches 0
  // and saves if anything changed.
  if (batch_ == 0 || --batch_ > 0 || !unsaved_) return;
  Save();
}

void FileNotifications::Save() {
  if (batch_ > 0) {
    unsaved_ = true;
    return;
  }
  // Cleared before the write, so a failure is not retried on its own; the next change writes the
  // full record, including what was missed.
  unsaved_ = false;
  std::string error;
  // Kept in memory either way: the run goes on, only the next start would miss the change.
  if (!WriteNotificationFile(path_, record_, &error)) log_.Write("notify: cannot write " + path_ + ": " + error);
}

}  // namespace ql
