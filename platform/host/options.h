// The command line of the quillop program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ql {

struct SafeAreaRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct HostOptions {
  bool headless = false;
  bool help = false;
  bool echoLog = false;   // --log: the app's log lines also go to stderr
  std::string dataDir;    // empty: the platform's data folder (desktop) or a fresh temp folder (headless)
  std::string assetsDir;  // empty: the built-in default
  std::optional<uint64_t> seed;
  int width = 1080, height = 2340;
  bool screenGiven = false;
  std::optional<SafeAreaRect> safeArea;
  std::string script;              // headless: the script file, "-" for standard input
  bool listNotifications = false;  // --notifications: print the pending notifications and exit
  bool checkAssets = false;        // --check-assets: read and check every data file and exit
};

// On failure returns false with one line in `error`.
bool ParseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string* error);
const char* HostUsage();

}  // namespace ql
