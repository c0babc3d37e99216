/*
 * Converts notification records to and from JSON and keeps that JSON in a file. Reading goes from
 * size-capped bytes through the JSON parser to Decode, and ends in a status with a problem text
 * instead of an exception. Decoding takes everything or nothing: one bad entry makes the whole
 * file damaged. Writing encodes the whole record, syncs it to a temporary file and renames that
 * over the real one.
 */
#include "platform/notify/notification_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/aside_name.h"
#include "platform/core/data_file.h"
#include "platform/core/printable.h"
#include "platform/notify/fire_time.h"

namespace ql {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kVersion = 1;
// Indexed by the value of Importance, so the order must match the enum. Encode and ImportanceFrom
// both rely on it: "default" is entry 2 and so Importance::Default.
constexpr const char* kImportanceNames[] = {"min", "low", "default", "high"};

// Thrown while decoding; the message says what is wrong.
struct Damage {
  std::string what;
};

// Returns a reference into the parsed document, which must outlive its use. A missing key throws
// Damage rather than giving a default.
const json& Member(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) throw Damage{std::string("no \"") + key + "\""};
  return *it;
}

std::string Text(const json& object, const char* key) {
  const json& v = Member(object, key);
  if (!v.is_string()) throw Damage{std::string("\"") + key + "\" is not a string"};
  return v.get<std::string>();
}

const json& List(const json& object, const char* key) {
  const json& v = Member(object, key);
  if (!v.is_array()) throw Damage{std::string("\"") + key + "\" is not a list"};
  return v;
}

Importance ImportanceFrom(const std::string& name) {
  for (int i = 0; i < 4; ++i)
    if (name == kImportanceNames[i]) return static_cast<Importance>(i);
  throw Damage{"unknown importance \"" + Clipped(name) + "\""};
}

// Throws Damage at the first thing wrong, so a partly filled record never leaves this function.
// Keys it does not ask for are ignored.
NotificationRecord Decode(const json& doc) {
  if (!doc.is_object()) throw Damage{"not an object"};
  const json& version = Member(doc, "version");
  // The type is tested first because get would turn 1.5 into 1 and let it pass as the known
  // version.
  if (!version.is_number_integer() || version.get<int64_t>() != kVersion) throw Damage{"unknown version"};
  NotificationRecord record;
  for (const json& c : List(doc, "channels")) {
    if (!c.is_object()) throw Damage{"a channel is not an object"};
    record.channels.push_back(
        {Text(c, "id"), Text(c, "name"), Text(c, "description"), ImportanceFrom(Text(c, "importance"))});
  }
  for (const json& n : List(doc, "pending")) {
    if (!n.is_object()) throw Damage{"a notification is not an object"};
    std::string when = Text(n, "fireTime");
    // Checks only the form and the calendar; a fire time already in the past is accepted.
    std::optional<LocalDateTime> fireTime = ParseDateTimeText(when);
    if (!fireTime) throw Damage{"bad fire time \"" + Clipped(when) + "\""};
    record.pending.push_back(
        {Text(n, "title"), Text(n, "text"), Text(n, "smallIcon"), Text(n, "largeIcon"), *fireTime, Text(n, "channel")});
  }
  return record;
}

json Encode(const NotificationRecord& record) {
  json channels = json::array(), pending = json::array();
  for (const NotificationChannel& c : record.channels)
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"description", c.description},
                        {"importance", kImportanceNames[static_cast<int>(c.importance)]}});
  for (const Notification& n : record.pending)
    pending.push_back({{"title", n.title},
                       {"text", n.text},
                       {"smallIcon", n.smallIcon},
                       {"largeIcon", n.largeIcon},
                       {"fireTime", DateTimeText(n.fireTime)},
                       {"channel", n.channel}});
  return {{"version", kVersion}, {"channels", channels}, {"pending", pending}};
}

}  // namespace

std::string NotificationFilePath(const std::string& dataDir) { return dataDir + "/notifications.json"; }

NotificationFileRead ReadNotificationFile(const std::string& path) {
  NotificationFileRead read;
  // A pipe or a link to a device in its place is refused unopened, like anything over the cap.
  DataFileRead file = ReadDataFile(path, kMaxNotificationFileBytes);
  switch (file.status) {
    case DataFileRead::Status::Ok:
      return ParseNotificationFile(file.bytes);
    case DataFileRead::Status::Missing:
      // A link to nowhere: the name is taken, yet there is nothing to read.
      if (PathTaken(path)) {
        read.status = NotificationFileRead::Status::Unreadable;
        read.problem = file.problem;
      }
      // With the name free, the status is still Missing, its initial value.
      return read;
    case DataFileRead::Status::Refused:
      read.status = NotificationFileRead::Status::Damaged;
      read.problem = file.problem;
      return read;
    case DataFileRead::Status::Unreadable:
      read.status = NotificationFileRead::Status::Unreadable;
      read.problem = file.problem;
      return read;
  }
  return read;
}

NotificationFileRead ParseNotificationFile(std::string_view bytes) {
  NotificationFileRead read;
  try {
    // The record is assigned only once Decode has returned, so a damaged file yields an empty one.
    read.record = Decode(json::parse(bytes));
    read.status = NotificationFileRead::Status::Ok;
  } catch (const json::exception&) {
    read.status = NotificationFileRead::Status::Damaged;
    read.problem = "not JSON";
  } catch (const Damage& d) {
    read.status = NotificationFileRead::Status::Damaged;
    read.problem = d.what;
  }
  return read;
}

// Returns false with a reason in `error`, which must point to a string. Until the rename succeeds
// the file at `path` is untouched, so a failure on the way keeps the previous contents. The
// temporary file sits in the same folder because a rename cannot cross file systems.
bool WriteNotificationFile(const std::string& path, const NotificationRecord& record, std::string* error) {
  // Readers see the old file or the new one, never half of one.
  std::string temp = path + ".tmp";
  std::string text = Encode(record).dump(2) + "\n";
  // Created new and exclusive: whatever a planted name points at is never written through.
  // A leftover from a killed run (or a link put there) is removed first, never followed.
  if (unlink(temp.c_str()) != 0 && errno != ENOENT) {
    *error = temp + ": " + std::strerror(errno);
    return false;
  }
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  FILE* f = fd >= 0 ? fdopen(fd, "wb") : nullptr;
  if (!f) {
    *error = std::strerror(errno);
    // The stream takes over the descriptor only when fdopen succeeds; if it failed, the descriptor
    // must be closed here.
    if (fd >= 0) close(fd);
    return false;
  }
  // The order matters: fwrite fills the stream's buffer, fflush hands it to the system, fsync
  // waits for the disk. The chain stops at the first failure.
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  // Saved now because fclose may overwrite errno.
  int writeErrno = errno;
  // fclose stands on the left of && so that the stream is closed even after a failed write.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    *error = std::strerror(writeErrno);
    std::remove(temp.c_str());
    return false;
  }
  std::error_code ec;
  // Renaming only after the sync keeps the real name from pointing at data that has not reached
  // the disk.
  fs::rename(temp, path, ec);
  if (ec) {
    *error = ec.message();
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

bool MoveNotificationFileAside(const std::string& path, std::string* aside, std::string* error) {
  return MoveToDamagedName(path, {}, aside, error);
}

}  // namespace ql
