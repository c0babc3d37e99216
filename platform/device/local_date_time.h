// A wall-clock reading (no time zone attached) and the calendar arithmetic the headless clock needs.
#pragma once

#include <cstdint>

namespace ql {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

bool IsValidDateTime(const LocalDateTime& t);
// Seconds from 1970-01-01 00:00:00 on the same wall clock, for valid readings.
int64_t CivilSeconds(const LocalDateTime& t);
LocalDateTime FromCivilSeconds(int64_t seconds);

}  // namespace ql
