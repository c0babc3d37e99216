// The headless device: scripted network, counted vibration, recorded links and a clock that moves
// only when told.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <memory>

#include "platform/core/core.h"
#include "platform/device/device.h"

namespace ql {
namespace {

TEST(HeadlessDevice, IsFoundAsTheDeviceSystem) {
  Engine engine;
  EXPECT_EQ(DeviceOf(engine), nullptr);
  // Registered under the base type Device, which is the type both lookups below ask for. The
  // engine takes ownership, so the test keeps only a reference.
  Device& added = engine.AddSystem<Device>(std::make_unique<HeadlessDevice>(engine.log()));
  EXPECT_EQ(DeviceOf(engine), &added);
  EXPECT_EQ(engine.System<Device>(), &added);
}

TEST(HeadlessDevice, NetworkVibrationAndLinksAreScriptedAndRecorded) {
  Log log;
  HeadlessDevice device(log);
  EXPECT_TRUE(device.IsNetworkReachable());
  device.SetNetworkReachable(false);
  EXPECT_FALSE(device.IsNetworkReachable());
  device.SetNetworkReachable(true);
  EXPECT_TRUE(device.IsNetworkReachable());

  EXPECT_EQ(device.vibrationCount(), 0);
  device.Vibrate();
  device.Vibrate();
  EXPECT_EQ(device.vibrationCount(), 2);
  EXPECT_TRUE(log.Contains("device: vibrate"));

  EXPECT_TRUE(device.OpenUrl("https://quillop.app/more"));
  EXPECT_FALSE(device.OpenUrl("; rm -rf /"));
  // The refused link came second and must not replace the last accepted one.
  EXPECT_EQ(device.lastUrl(), "https://quillop.app/more");
  EXPECT_TRUE(log.Contains("device: refused"));
}

TEST(HeadlessDevice, TheClockStartsAtTheRealTimeByDefault) {
  HeadlessDevice device;
  int64_t now = static_cast<int64_t>(std::time(nullptr));
  EXPECT_NEAR(static_cast<double>(device.UnixSeconds()), static_cast<double>(now), 2.0);
  std::tm local{};
  // The expected local fields come from the device's own seconds, not from the time read above, so
  // an hour or day turning over between the two reads cannot fail the test.
  std::time_t t = static_cast<std::time_t>(device.UnixSeconds());
  localtime_r(&t, &local);
  EXPECT_EQ(device.Now().hour, local.tm_hour);
  EXPECT_EQ(device.Now().day, local.tm_mday);
}

TEST(HeadlessDevice, TheClockAdvancesAcrossCalendarEdges) {
  struct Case {
    LocalDateTime start;
    double advance;
    LocalDateTime expected;
  };
  // In the first case 23:59:30 plus 45 seconds is 15 seconds past midnight. The last step is far
  // too large for a 64-bit count of seconds, and the clock must stay where it was.
  const Case cases[] = {
      {{2024, 2, 28, 23, 59, 30}, 45, {2024, 2, 29, 0, 0, 15}},   // leap day
      {{2023, 2, 28, 23, 59, 30}, 45, {2023, 3, 1, 0, 0, 15}},    // no leap day
      {{1900, 2, 28, 12, 0, 0}, 86400, {1900, 3, 1, 12, 0, 0}},   // century, not a leap year
      {{2000, 2, 28, 12, 0, 0}, 86400, {2000, 2, 29, 12, 0, 0}},  // 400th year, a leap year
      {{2024, 12, 31, 23, 59, 59}, 1, {2025, 1, 1, 0, 0, 0}},
      {{2024, 6, 1, 8, 0, 0}, 0.999, {2024, 6, 1, 8, 0, 0}},  // a fraction is not a second yet
      {{2024, 6, 1, 8, 0, 0}, -30, {2024, 6, 1, 8, 0, 0}},    // the clock never runs back
      {{2024, 6, 1, 8, 0, 0}, 1e300, {2024, 6, 1, 8, 0, 0}},
  };
  for (const Case& c : cases) {
    // A new device for each case, so no fraction of a second carries over from the one before.
    HeadlessDevice device;
    ASSERT_TRUE(device.SetNow(c.start));
    device.Advance(c.advance);
    EXPECT_EQ(device.Now(), c.expected) << c.start.year << "-" << c.start.month << " +" << c.advance;
  }
}

TEST(HeadlessDevice, FrameSizedStepsAddUpToWholeSeconds) {
  struct Case {
    double step;
    int steps;
  };
  // These steps have no exact binary form: ten additions of 0.1 in double give just under 1, so
  // cutting off the plain sum would lose a second. The cases must come to 1, 1 and 90 seconds.
  const Case cases[] = {{0.1, 10}, {1.0 / 60, 60}, {1.0 / 30, 30 * 90}};
  for (const Case& c : cases) {
    HeadlessDevice device;
    ASSERT_TRUE(device.SetNow({2024, 1, 1, 0, 0, 0}));
    int64_t start = device.UnixSeconds();
    for (int i = 0; i < c.steps; ++i) device.Advance(c.step);
    EXPECT_EQ(device.UnixSeconds() - start, std::llround(c.step * c.steps)) << c.step;
  }
}

TEST(HeadlessDevice, UnixSecondsFollowTheWallClockAndOffset) {
  HeadlessDevice device;
  ASSERT_TRUE(device.SetNow({2024, 1, 1, 0, 0, 0}));
  EXPECT_EQ(device.UnixSeconds(), 1704067200);
  ASSERT_TRUE(device.SetNow({2024, 1, 1, 2, 0, 0}, 2 * 3600));  // 02:00 two hours east of UTC
  EXPECT_EQ(device.UnixSeconds(), 1704067200);
  // One second before the epoch. No offset is given, so the two hours set above must not linger:
  // they would make this -7201.
  ASSERT_TRUE(device.SetNow({1969, 12, 31, 23, 59, 59}));
  EXPECT_EQ(device.UnixSeconds(), -1);
}

TEST(HeadlessDevice, AnImpossibleStartIsRefused) {
  // Each entry breaks one field and keeps the others valid, mostly by a single step past the
  // limit, such as hour 24 or minute 60.
  const LocalDateTime bad[] = {{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},
                               {2024, 4, 31, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0},
                               {2024, 1, 1, 0, 0, -1}};
  HeadlessDevice device;
  ASSERT_TRUE(device.SetNow({2024, 5, 5, 5, 5, 5}));
  for (const LocalDateTime& t : bad) {
    EXPECT_FALSE(device.SetNow(t)) << t.year << "-" << t.month << "-" << t.day;
    // The same device takes every bad value in turn, so a refusal that had already changed a field
    // would show here.
    EXPECT_EQ(device.Now(), (LocalDateTime{2024, 5, 5, 5, 5, 5}));
  }
}

}  // namespace
}  // namespace ql
