// The platform services the app's classes reach through the engine.
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/data/app_settings.h"
#include "platform/prefs/prefs_store.h"

namespace quillop {

// The preferences store; every host provides one.
inline ql::PrefsStore& PrefsOf(const ql::Engine& engine) { return *engine.Service<ql::PrefsStore>(); }

// A value of assets/settings.json, or an empty string.
inline const std::string& SettingOf(const ql::Engine& engine, std::string_view key) {
  static const std::string none;
  const ql::AppSettings* settings = engine.Service<ql::AppSettings>();
  return settings ? settings->Get(key) : none;
}

}  // namespace quillop
