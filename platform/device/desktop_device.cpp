#include "platform/device/desktop_device.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <algorithm>
#include <ctime>

#include "platform/core/log.h"
#include "platform/device/network_probe.h"
#include "platform/device/url_check.h"

namespace ql {

namespace {
constexpr auto kReachabilityCache = std::chrono::seconds(1);
}  // namespace

void DesktopDevice::Vibrate() {
  ++vibrations_;
  shakeRemaining_ = kShakeSeconds;
  if (log_) log_->Write("device: vibrate");
}

void DesktopDevice::DrainEvents(Engine& engine) {
  shakeRemaining_ = std::max(0.0f, shakeRemaining_ - engine.time().unscaledDeltaTime);
}

bool DesktopDevice::IsNetworkReachable() {
  auto now = std::chrono::steady_clock::now();
  if (!probed_ || now - probedAt_ >= kReachabilityCache) {
    reachable_ = ProbeNetwork();
    probed_ = true;
    probedAt_ = now;
  }
  return reachable_;
}

bool DesktopDevice::OpenUrl(const std::string& url) {
  if (!AcceptUrl(url, log_)) return false;
  lastUrl_ = url;
  // SDL hands the link to the desktop's opener as one argument; no shell sees it.
  // No store app on the desktop: a store link opens the store's web page instead.
  if (SDL_OpenURL(WebPageFor(url).c_str()) != 0) {
    if (log_) log_->Write(std::string("device: could not open a link (") + SDL_GetError() + ")");
    return false;
  }
  return true;
}

LocalDateTime DesktopDevice::Now() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

int64_t DesktopDevice::UnixSeconds() const { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace ql
