// "Now + N hours" across the calendar's edges, and the text form of a fire time.
#include <gtest/gtest.h>

#include "platform/notify/notify.h"

namespace ql {
namespace {

TEST(FireTime, HoursAfterCrossesDayMonthAndYearEnds) {
  struct Case {
    LocalDateTime now;
    int64_t hours;
    LocalDateTime expected;
  };
  // 366 days after 2024-12-31 is 2026-01-01, not 2025-12-31: 2025 has 365 days, so one is left
  // over. 2100 divides by 100 but not by 400, so its February ends on the 28th. A negative count
  // goes back, here into the previous year.
  const Case cases[] = {
      {{2024, 5, 10, 9, 15, 30}, 24, {2024, 5, 11, 9, 15, 30}},
      {{2024, 5, 10, 23, 0, 0}, 2, {2024, 5, 11, 1, 0, 0}},
      {{2024, 1, 31, 20, 0, 0}, 24, {2024, 2, 1, 20, 0, 0}},
      {{2024, 4, 30, 12, 0, 0}, 12, {2024, 5, 1, 0, 0, 0}},
      {{2024, 2, 28, 22, 0, 0}, 24, {2024, 2, 29, 22, 0, 0}},  // leap year
      {{2023, 2, 28, 22, 0, 0}, 24, {2023, 3, 1, 22, 0, 0}},
      {{2100, 2, 28, 22, 0, 0}, 24, {2100, 3, 1, 22, 0, 0}},  // not a leap year
      {{2024, 12, 31, 23, 59, 59}, 1, {2025, 1, 1, 0, 59, 59}},
      {{2024, 12, 31, 18, 0, 0}, 24 * 366, {2026, 1, 1, 18, 0, 0}},
      {{2025, 1, 1, 0, 30, 0}, -1, {2024, 12, 31, 23, 30, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HoursAfter(c.now, c.hours), c.expected) << DateTimeText(c.now) << " + " << c.hours << " h";
  }
  EXPECT_EQ(SecondsAfter({2024, 12, 31, 23, 59, 59}, 1), (LocalDateTime{2025, 1, 1, 0, 0, 0}));
}

TEST(FireTime, TextFormRoundTripsAndRefusesAnythingElse) {
  const LocalDateTime t{2025, 3, 7, 8, 5, 9};
  EXPECT_EQ(DateTimeText(t), "2025-03-07 08:05:09");
  EXPECT_EQ(ParseDateTimeText("2025-03-07 08:05:09"), t);
  // The form is fixed in width and separators, and the numbers must also name a real moment, so 30
  // February and minute 60 are refused. A lenient number reader would take "+025" as 25.
  for (const char* bad : {"", "2025-03-07", "2025-03-07T08:05:09", "2025-3-07 08:05:09", "2025-03-07 08:05:09 ",
                          "2025-02-30 08:05:09", "2025-13-01 00:00:00", "2025-01-01 00:60:00", "+025-01-01 00:00:00"})
    EXPECT_EQ(ParseDateTimeText(bad), std::nullopt) << '"' << bad << '"';
}

}  // namespace
}  // namespace ql
