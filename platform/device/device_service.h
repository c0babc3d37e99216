// What the app asks of the phone: vibration, network reachability, opening links and the clock.
// The host creates one implementation and adds it as the Device system:
//   engine.AddSystem<ql::Device>(std::make_unique<ql::HeadlessDevice>(engine.log()));
// Game code reaches it with DeviceOf(engine). Quitting is the engine's RequestQuit, not here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/system.h"
#include "platform/device/local_date_time.h"

namespace ql {

class Device : public EngineSystem {
 public:
  virtual void Vibrate() = 0;
  virtual int vibrationCount() const = 0;  // since launch
  virtual bool IsNetworkReachable() = 0;
  // Only http, https, mailto and market links, never through a shell; false when refused.
  virtual bool OpenUrl(const std::string& url) = 0;
  virtual std::string lastUrl() const = 0;  // the last link accepted by OpenUrl
  virtual LocalDateTime Now() const = 0;    // the local wall clock
  virtual int64_t UnixSeconds() const = 0;
};

// Null when the host added no device.
inline Device* DeviceOf(const Engine& engine) { return engine.System<Device>(); }

}  // namespace ql
