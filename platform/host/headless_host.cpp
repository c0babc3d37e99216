/*
 * Runs the app without a window, driven by a script from a file or standard input. It settles the
 * data folder, opens the script, starts the runtime and hands control to the ScriptDriver, whose
 * code becomes the result unless the runtime itself reports a failure. Errors found on the way
 * return 2.
 */
#include "platform/host/headless_host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/host/script_driver.h"

namespace ql {

namespace {

// A fresh folder for the store when the script names none; removed at exit.
class TempDataDir {
 public:
  explicit TempDataDir(bool wanted) {
    if (!wanted) return;
    std::string templ = (std::filesystem::temp_directory_path() / "quillop-XXXXXX").string();
    // mkdtemp fills in the X characters in place and returns null on failure, which leaves path_
    // empty for the caller to test.
    if (char* made = mkdtemp(templ.data())) path_ = made;
  }
  ~TempDataDir() { Remove(); }
  void Remove() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    // Clearing the path makes a second call, such as the destructor's, do nothing.
    path_.clear();
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

int RunHeadless(const HostOptions& options, const AppDefinition& app) {
  // Declared before the runtime so that it is destroyed after it, when nothing of the runtime is
  // left to use the folder.
  TempDataDir temp(options.dataDir.empty());
  RuntimeConfig config;
  config.headless = true;
  config.assetsDir = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
  // A fixed default seed, so runs without one all start from the same value.
  config.seed = options.seed.value_or(1);
  config.width = options.width;
  config.height = options.height;
  config.safeArea = options.safeArea;
  config.echoLog = options.echoLog;
  if (options.dataDir.empty()) {
    if (temp.path().empty()) {
      std::fprintf(stderr, "quillop: cannot make a temporary data folder\n");
      return 2;
    }
    config.dataDir = temp.path();
  } else {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    // This test decides, not the error code above: a folder that already exists passes, a plain
    // file of that name does not.
    if (!std::filesystem::is_directory(options.dataDir)) {
      std::fprintf(stderr, "quillop: --data-dir %s is not a folder that can be made\n", options.dataDir.c_str());
      return 2;
    }
    config.dataDir = options.dataDir;
  }

  std::ifstream file;
  std::istream* script = &std::cin;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::fprintf(stderr, "quillop: cannot read the script %s\n", options.script.c_str());
      return 2;
    }
    script = &file;
  }

  Runtime runtime(config);
  std::string error;
  if (!runtime.Init(app, &error)) {
    std::fprintf(stderr, "quillop: %s\n", error.c_str());
    return 2;
  }
  ScriptDriver driver(runtime, std::cout, std::cerr);
  // Lets the driver delete the temporary folder early. With a folder named by the user, temp is
  // empty and nothing is removed.
  driver.beforeKill = [&temp] { temp.Remove(); };
  int code = driver.Run(*script);
  if (!runtime.failure().empty()) {
    // A scene's data file failed to read as it loaded: the same one line as a refused start.
    std::fprintf(stderr, "quillop: %s\n", runtime.failure().c_str());
    return 2;
  }
  if (code != 0) {
    // The log's last lines are usually what explains a failure.
    const auto& lines = runtime.engine().log().lines();
    // With 25 lines this starts at index 15; with 10 or fewer it starts at 0, avoiding unsigned
    // wraparound.
    size_t from = lines.size() > 10 ? lines.size() - 10 : 0;
    for (size_t i = from; i < lines.size(); ++i)
      std::fprintf(stderr, "  log: %.*s\n", static_cast<int>(lines[i].size()), lines[i].data());
  }
  std::cout.flush();
  return code;
}

}  // namespace ql
