// A local notification and the channel it is posted on, as a phone's notification system has them.
#pragma once

#include <string>

#include "platform/device/local_date_time.h"

namespace ql {

enum class Importance { Min, Low, Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
  bool operator==(const NotificationChannel&) const = default;
};

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  LocalDateTime fireTime;  // on the device's local wall clock
  std::string channel;     // a registered channel's id
  bool operator==(const Notification&) const = default;
};

}  // namespace ql
