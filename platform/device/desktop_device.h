// The desktop stand-in for a phone. Vibration becomes a short screen shake that the renderer or
// host reads from shakeStrength(); links open in the system's browser or mail program.
#pragma once

#include <chrono>
#include <string>

#include "platform/device/device_service.h"

namespace ql {

class Log;

class DesktopDevice : public Device {
 public:
  static constexpr float kShakeSeconds = 0.25f;

  DesktopDevice() = default;
  explicit DesktopDevice(Log& log) : log_(&log) {}

  void Vibrate() override;
  int vibrationCount() const override { return vibrations_; }
  // Cached for a second, so calling it every frame costs nothing.
  bool IsNetworkReachable() override;
  bool OpenUrl(const std::string& url) override;
  std::string lastUrl() const override { return lastUrl_; }
  LocalDateTime Now() const override;
  int64_t UnixSeconds() const override;

  float shakeRemaining() const { return shakeRemaining_; }
  float shakeStrength() const { return shakeRemaining_ / kShakeSeconds; }  // 1 at the start, fading to 0

  // The shake runs down in real time (step 6), before anything draws.
  void DrainEvents(Engine& engine) override;

 private:
  Log* log_ = nullptr;
  int vibrations_ = 0;
  float shakeRemaining_ = 0;
  std::string lastUrl_;
  bool reachable_ = false;
  bool probed_ = false;
  std::chrono::steady_clock::time_point probedAt_;
};

}  // namespace ql
