// The device of headless runs and tests: everything is counted or recorded, nothing reaches the
// system. Its clock starts at a fixed reading and moves only when the host calls Advance, so a
// scripted run given the same start sees the same dates.
#pragma once

#include <cstdint>
#include <string>

#include "platform/device/device_service.h"

namespace ql {

class Log;

class HeadlessDevice : public Device {
 public:
  // The clock starts at the real local time of construction.
  HeadlessDevice();
  explicit HeadlessDevice(Log& log);

  void Vibrate() override;
  int vibrationCount() const override { return vibrations_; }
  bool IsNetworkReachable() override { return reachable_; }
  bool OpenUrl(const std::string& url) override;  // validated and recorded only
  std::string lastUrl() const override { return lastUrl_; }
  LocalDateTime Now() const override;
  int64_t UnixSeconds() const override;

  void SetNetworkReachable(bool reachable) { reachable_ = reachable; }
  // False (and the clock unchanged) for an impossible reading. The offset is local minus UTC.
  bool SetNow(const LocalDateTime& now, int32_t utcOffsetSeconds = 0);
  // Moves the clock on; fractions add up. Negative, non-finite and absurd (>= 1e12 s) steps are ignored.
  void Advance(double seconds);

 private:
  Log* log_ = nullptr;
  int vibrations_ = 0;
  bool reachable_ = true;
  std::string lastUrl_;
  int64_t localSeconds_ = 0;  // whole seconds on the local wall clock (CivilSeconds)
  double fraction_ = 0;       // kept apart so many small steps do not drift
  int32_t utcOffset_ = 0;
};

}  // namespace ql
