#include "platform/host/desktop_host.h"

#include "platform/host/ad_overlay.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace ql {

namespace {

constexpr int kWindowWidth = 450, kWindowHeight = 975;
constexpr float kMaxFrameTime = 1.0f / 3;

// Window coordinates (points, top-left origin) to renderer pixels (bottom-left origin).
Vec2 ToPixels(SDL_Window* window, SDL_Renderer* renderer, int x, int y) {
  int ww, wh, pw, ph;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &pw, &ph);
  float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(ph) - static_cast<float>(y) * sy};
}

}  // namespace

std::string DesktopDataFolder(const HostOptions& options) {
  if (!options.dataDir.empty()) return options.dataDir;
  char* base = SDL_GetPrefPath("Quillop", "quillop");
  std::string dir = base ? base : ".";
  SDL_free(base);
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

int RunDesktop(const HostOptions& options, const AppDefinition& app) {
  // SDL falls back to drivers that draw nowhere (offscreen, dummy) when there is no display.
  bool displayNamed = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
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
  if (!lock) {
    std::fprintf(stderr, "quillop: %s\n", lockError.c_str());
    SDL_Quit();
    return 2;
  }
  SDL_Window* window = SDL_CreateWindow("Quillop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                        kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                                  : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!window || !renderer) {
    std::fprintf(stderr, "quillop: cannot open a window (%s); try: quillop --headless --script scripts/demo.script\n",
                 SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }

  RuntimeConfig config;
  config.headless = false;
  config.assetsDir = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
  config.dataDir = dataDir;
  config.dataLock = lock;
  config.seed = options.seed.value_or(static_cast<uint64_t>(SDL_GetPerformanceCounter()));
  SDL_GetRendererOutputSize(renderer, &config.width, &config.height);
  config.safeArea = options.safeArea;
  config.echoLog = true;
  config.desktopRenderer = renderer;
  config.clipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };

  int code = 0;
  {
    Runtime runtime(config);
    std::string error;
    if (!runtime.Init(app, &error)) {
      std::fprintf(stderr, "quillop: %s\n", error.c_str());
      code = 2;
    } else {
      runtime.Launch();
      Input& input = runtime.input();
      Engine& engine = runtime.engine();
      bool held = false;
      uint64_t last = SDL_GetPerformanceCounter();
      const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
      while (!runtime.finished()) {
        SDL_Event ev;
        // While paused, sleep in the event queue rather than spin.
        bool have = engine.paused() ? SDL_WaitEventTimeout(&ev, 100) != 0 : SDL_PollEvent(&ev) != 0;
        while (have) {
          switch (ev.type) {
            case SDL_QUIT:
              engine.RequestQuit();
              break;
            case SDL_WINDOWEVENT:
              if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                runtime.Pause(true);
              else if (ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                runtime.Pause(false);
              else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w, h;
                SDL_GetRendererOutputSize(renderer, &w, &h);
                runtime.SetScreenSize(w, h);
              }
              break;
            // Touch screens arrive as these too: SDL turns the first finger into mouse events.
            case SDL_MOUSEBUTTONDOWN:
              if (ev.button.button == SDL_BUTTON_LEFT) {
                Vec2 at = ToPixels(window, renderer, ev.button.x, ev.button.y);
                // A full-screen advert covers the game: its page takes the press.
                if (runtime.ads().PressAt(at)) break;
                input.QueueDown(at);
                held = true;
              }
              break;
            case SDL_MOUSEMOTION:
              if (held) input.QueueMove(ToPixels(window, renderer, ev.motion.x, ev.motion.y));
              break;
            case SDL_MOUSEBUTTONUP:
              if (ev.button.button == SDL_BUTTON_LEFT && held) {
                input.QueueUp(ToPixels(window, renderer, ev.button.x, ev.button.y));
                held = false;
              }
              break;
            case SDL_KEYDOWN:
              if (!ev.key.repeat && (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_BACKSPACE))
                input.QueueBack();
              break;
            default:
              break;
          }
          have = SDL_PollEvent(&ev) != 0;
        }
        uint64_t now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / ticks);
        last = now;
        if (engine.paused() && !engine.quitRequested()) continue;
        // Vibration on the desktop: the picture shakes sideways for a moment.
        float shake = static_cast<DesktopDevice&>(runtime.device()).shakeStrength();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        SDL_Rect viewport{static_cast<int>(shake * 14.0f * std::sin(static_cast<float>(now % 1000000) * 0.00012f)), 0, w, h};
        SDL_RenderSetViewport(renderer, shake > 0 ? &viewport : nullptr);
        runtime.Frame(dt > kMaxFrameTime ? kMaxFrameTime : dt);
        SDL_RenderSetViewport(renderer, nullptr);
        DrawAdOverlay(renderer, runtime.ads(), runtime.screen().height());
        SDL_RenderPresent(renderer);
      }
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return code;
}

}  // namespace ql
