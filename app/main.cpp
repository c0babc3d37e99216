// quillop: picks the host and hands it the app.
#include <cstdio>

#include "platform/host/host.h"
#include "app/script_paths.h"
#include "shell/shell.h"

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
  ql::AppDefinition app;
  app.registerClasses = [](ql::ClassRegistry& r) { quillop::RegisterShellClasses(r); };
  app.install = [](ql::Runtime& rt) { quillop::AddShellScriptPaths(rt); };
  if (options.headless) return ql::RunHeadless(options, app);
  std::fprintf(stderr,
               "quillop: the desktop window is not built yet; run the headless demo instead:\n"
               "  ./build/play/app/quillop --headless --script scripts/demo.script\n");
  return 2;
}
