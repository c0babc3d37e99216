/*
 * Shifts local date-times by seconds or hours and converts them to and from one fixed-width text
 * form. A shift goes through a plain count of civil seconds, so 23:30:00 plus two hours (7200 s)
 * carries into 01:30:00 on the next day.
 */
#include "platform/notify/fire_time.h"

#include <cstdio>

namespace ql {

LocalDateTime SecondsAfter(const LocalDateTime& t, int64_t seconds) {
  return FromCivilSeconds(CivilSeconds(t) + seconds);
}

LocalDateTime HoursAfter(const LocalDateTime& t, int64_t hours) { return SecondsAfter(t, hours * 3600); }

std::string DateTimeText(const LocalDateTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

std::optional<LocalDateTime> ParseDateTimeText(std::string_view text) {
  // Fixed widths: digits where the form has them, the separators exactly.
  static constexpr std::string_view kForm = "dddd-dd-dd dd:dd:dd";
  if (text.size() != kForm.size()) return std::nullopt;
  for (size_t i = 0; i < kForm.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (kForm[i] == 'd' ? !digit : text[i] != kForm[i]) return std::nullopt;
  }
  // The loop above has already proved that these positions hold digits, so no check is needed
  // here.
  auto number = [&](size_t at, size_t width) {
    int n = 0;
    for (size_t i = at; i < at + width; ++i) n = n * 10 + (text[i] - '0');
    return n;
  };
  LocalDateTime t{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2)};
  // Digits in the right places can still name an impossible day, such as 2023-02-30.
  if (!IsValidDateTime(t)) return std::nullopt;
  return t;
}

}  // namespace ql
