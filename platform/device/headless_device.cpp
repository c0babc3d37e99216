/*
 * Holds the clock as one count of local seconds plus an offset, from which both the calendar
 * reading and Unix time are derived, so the two stay in step.
 */
#include "platform/device/headless_device.h"

#include <cmath>
#include <ctime>

#include "platform/core/log.h"
#include "platform/device/url_check.h"

namespace ql {

HeadlessDevice::HeadlessDevice() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Seconds east of UTC, 3600 for UTC+1; UnixSeconds subtracts it again.
  utcOffset_ = static_cast<int32_t>(local.tm_gmtoff);
  localSeconds_ = static_cast<int64_t>(now) + utcOffset_;
}

HeadlessDevice::HeadlessDevice(Log& log) : HeadlessDevice() { log_ = &log; }

void HeadlessDevice::Vibrate() {
  ++vibrations_;
  if (log_) log_->Write("device: vibrate");
}

bool HeadlessDevice::OpenUrl(const std::string& url) {
  if (!AcceptUrl(url, log_)) return false;
  // Reached only by accepted links, so a refused one leaves the previous value in place.
  lastUrl_ = url;
  return true;
}

LocalDateTime HeadlessDevice::Now() const { return FromCivilSeconds(localSeconds_); }

int64_t HeadlessDevice::UnixSeconds() const { return localSeconds_ - utcOffset_; }

bool HeadlessDevice::SetNow(const LocalDateTime& now, int32_t utcOffsetSeconds) {
  if (!IsValidDateTime(now)) return false;
  localSeconds_ = CivilSeconds(now);
  // Drops any part second left by Advance, so the new reading starts exactly on its second.
  fraction_ = 0;
  utcOffset_ = utcOffsetSeconds;
  return true;
}

void HeadlessDevice::Advance(double seconds) {
  // Also keeps a wild value from overflowing the whole-second count.
  if (!(seconds > 0) || !(seconds < 1e12)) return;
  fraction_ += seconds;
  // Ten steps of 0.1 sum to a hair under 1; they should still make a second.
  double whole = std::floor(fraction_ + 1e-6);
  localSeconds_ += static_cast<int64_t>(whole);
  // May end a hair below zero after rounding up; the shortfall carries into the next step.
  fraction_ -= whole;
}

}  // namespace ql
