/*
 * Runs the app in a desktop window, from the first check for a display to the exit code. The order
 * matters: the data folder is locked before a window appears, the window's renderer exists before
 * the Runtime that draws with it, and the Runtime is gone before the renderer is destroyed. In
 * between, one loop feeds SDL events and elapsed time to a WindowFrame until the Runtime is
 * finished. The exit code is 1 without a display or window, 2 when the folder, the start or a
 * scene's data fails, and 0 otherwise.
 */
#include "platform/host/desktop_host.h"

#include "platform/host/desktop_window.h"
#include "platform/host/window_frame.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace ql {

namespace {

// How often frames run when nothing on screen changes (the display paces the others).
constexpr uint64_t kIdleFramesPerSecond = 60;

}  // namespace

PictureBox PortraitPicture(int width, int height) {
  // No wider than the default window's shape: a wide window gets bars at the sides.
  int most = static_cast<int>(static_cast<long long>(height) * kDefaultWindowWidth / kDefaultWindowHeight);
  // A 1920 by 975 window allows a column 450 wide, placed at x = (1920 - 450) / 2 = 735. A height
  // of 2 or less rounds the column to nothing, so the whole window is returned instead.
  if (width <= most || most <= 0) return {0, 0, width, height};
  return {(width - most) / 2, 0, most, height};
}

std::string DesktopDataFolder(const HostOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  // SDL hands over a string the caller must free, and it is copied before that. Without one the
  // current folder is used.
  char* base = SDL_GetPrefPath("Quillop", "quillop");
  std::string dir = base ? base : ".";
  SDL_free(base);
  // StorePath adds its own slash, so the one SDL ends the path with is dropped.
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

int RunDesktop(const HostOptions& options, const AppDefinition& app) {
  // SDL falls back to drivers that draw nowhere (offscreen, dummy) when there is no display.
  bool displayNamed = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  // SDL is started only when a display is named; a null driver stands for both no name and a
  // failed start, so one test below covers them.
  const char* driver =
      displayNamed && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0 ? SDL_GetCurrentVideoDriver() : nullptr;
  if (!driver || !std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy") || !std::strcmp(driver, "evdev")) {
    std::fprintf(stderr,
                 "quillop: no display to open a window on; the headless demo runs without one: "
                 "build/play/app/quillop --headless --script scripts/demo.script\n");
    SDL_Quit();
    return 1;
  }
  // A second instance on the same folder stops here, before it brings up a window.
  const std::string dataDir = DesktopDataFolder(options);
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::string lockError;
  std::shared_ptr<FolderLock> lock = FolderLock::Take(dataDir, &lockError);
  // The lock covers the store file as well as the folder. Dropping it when the file is refused
  // lets both failures leave through the same exit.
  if (lock && !lock->TakeFile(StorePath(dataDir), &lockError)) lock.reset();
  if (!lock) {
    std::fprintf(stderr, "quillop: %s\n", lockError.c_str());
    SDL_Quit();
    return 2;
  }
  std::string windowError;
  DesktopWindow opened = OpenDesktopWindow(&windowError);
  SDL_Window* window = opened.window;
  SDL_Renderer* renderer = opened.renderer;
  if (!window) {
    std::fprintf(stderr, "quillop: cannot open a window (%s); try: quillop --headless --script scripts/demo.script\n",
                 windowError.c_str());
    SDL_Quit();
    return 1;
  }

  RuntimeConfig config;
  config.headless = false;
  config.assetsDir = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
  config.dataDir = dataDir;
  // Handing over the lock already held keeps Runtime::Init from trying to take the folder a second
  // time.
  config.dataLock = lock;
  config.seed = options.seed.value_or(static_cast<uint64_t>(SDL_GetPerformanceCounter()));
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  // The app is given the size of the portrait column, not of the whole window, so side bars never
  // count as its screen.
  PictureBox picture = PortraitPicture(outputWidth, outputHeight);
  config.width = picture.width;
  config.height = picture.height;
  config.safeArea = options.safeArea;
  config.echoLog = true;
  config.desktopRenderer = renderer;
  config.clipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };

  int code = 0;
  {
    // The inner block ends the Runtime's life here, while the renderer it was given still exists.
    Runtime runtime(config);
    std::string error;
    if (!runtime.Init(app, &error)) {
      std::fprintf(stderr, "quillop: %s\n", error.c_str());
      code = 2;
    } else {
      runtime.Launch();
      WindowFrame frame(runtime, window, renderer);
      uint64_t last = SDL_GetPerformanceCounter();
      const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
      const uint64_t frameTicks = SDL_GetPerformanceFrequency() / kIdleFramesPerSecond;
      bool presented = true;
      while (!runtime.finished()) {
        Engine& engine = runtime.engine();
        // While paused, sleep in the event queue rather than spin. A frame that presented
        // nothing was not paced by the display: sleep until the next one is due.
        int wait = 0;
        if (engine.paused()) {
          wait = 100;
        } else if (!presented) {
          uint64_t since = SDL_GetPerformanceCounter() - last;
          // The remaining ticks become milliseconds, plus one so that a fraction never rounds to a
          // zero wait and spins. With a billion ticks a second a frame is 16,666,666 ticks; 10 ms
          // after the last one, 6 whole milliseconds remain and the wait is 7.
          wait = since < frameTicks ? static_cast<int>((frameTicks - since) * 1000 / SDL_GetPerformanceFrequency()) + 1
                                    : 0;
        }
        SDL_Event ev;
        // The wait takes one event off the queue itself, so that event is handled first and the
        // rest are then drained without waiting.
        bool have = wait > 0 ? SDL_WaitEventTimeout(&ev, wait) != 0 : SDL_PollEvent(&ev) != 0;
        while (have) {
          frame.Handle(ev);
          have = SDL_PollEvent(&ev) != 0;
        }
        uint64_t now = SDL_GetPerformanceCounter();
        if (engine.paused() && !engine.quitRequested()) {
          // Moving the mark along while paused keeps the pause out of the first frame's delta
          // time. A requested quit skips this branch so that it can still be carried out.
          last = now;
          continue;
        }
        // An event can end the wait early. The mark stays where it was, so the time already passed
        // counts towards the next frame.
        if (!presented && now - last < frameTicks && !engine.quitRequested()) continue;
        float dt = static_cast<float>(static_cast<double>(now - last) / ticks);
        last = now;
        presented = frame.Draw(dt, now);
      }
      // A scene that fails to load ends the loop like a normal quit; only this text tells the two
      // apart.
      if (!runtime.failure().empty()) {
        std::fprintf(stderr, "quillop: %s\n", runtime.failure().c_str());
        code = 2;
      }
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}

}  // namespace ql
