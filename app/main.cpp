// quillop: picks the host and hands it the app.
#include <cstdio>
#include <iostream>

#include "app/app_definition.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "platform/host/web_host.h"
#include "platform/notify/notify.h"

// Parses the options into one struct, then answers the one-shot requests in turn, each returning
// before a host starts. Bad options or a failed asset check exit with 2, and a finished request
// with 0. Otherwise the chosen host's return value becomes the exit status.
int main(int argc, char** argv) {
  ql::HostOptions options;
  std::string error;
  if (!ql::ParseHostOptions(argc, argv, options, &error)) {
    std::fprintf(stderr, "quillop: %s\n%s", error.c_str(), ql::HostUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(ql::HostUsage(), stdout);
    return 0;
  }
  if (options.listNotifications) {
    ql::PrintPendingNotifications(ql::DesktopDataFolder(options), std::cout);
    return 0;
  }
  ql::AppDefinition app = quillop::MakeApp();
  if (options.checkAssets) {
    // A start reads only the boot scene's files; this reads every one.
    std::string summary;
    // An empty assetsDir means the default folder; the app must already be built, since the check
    // takes it.
    if (!ql::CheckAssets(options.assetsDir.empty() ? ql::DefaultAssetsDir() : options.assetsDir, app, &summary,
                         &error)) {
      std::fprintf(stderr, "quillop: %s\n", error.c_str());
      return 2;
    }
    std::printf("%s\n", summary.c_str());
    return 0;
  }
#ifdef __EMSCRIPTEN__
  // In a web build only headless runs get past this line, so RunDesktop is never reached there.
  if (!options.headless) return ql::RunWeb(options, app);
#endif
  if (options.headless) return ql::RunHeadless(options, app);
  return ql::RunDesktop(options, app);
}
