// Fire times: "now + N hours" on the local wall clock, and the text form files and listings use.
// Built on the device room's calendar (platform/device/local_date_time.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/local_date_time.h"

namespace ql {

// Wall-clock arithmetic: a daylight-saving change in between is not accounted for, which is
// what a reminder "in 24 hours" wants anyway.
LocalDateTime SecondsAfter(const LocalDateTime& t, int64_t seconds);
LocalDateTime HoursAfter(const LocalDateTime& t, int64_t hours);

// "YYYY-MM-DD HH:MM:SS".
std::string DateTimeText(const LocalDateTime& t);
// The same form back; nothing for any other text or an impossible date.
std::optional<LocalDateTime> ParseDateTimeText(std::string_view text);

}  // namespace ql
