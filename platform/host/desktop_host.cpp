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

}  // namespace

PictureBox PortraitPicture(int width, int height) {
  // No wider than the default window's shape: a wide window gets bars at the sides.
  int most = static_cast<int>(static_cast<long long>(height) * kWindowWidth / kWindowHeight);
  if (width <= most || most <= 0) return {0, 0, width, height};
  return {(width - most) / 2, 0, most, height};
}

namespace {
SDL_Rect ToSdl(PictureBox b) { return {b.x, b.y, b.width, b.height}; }
}  // namespace

namespace {

// Window coordinates (points, top-left origin) to pixels of the portrait picture (bottom-left
// origin), which may sit between bars in a wide window.
Vec2 ToPixels(SDL_Window* window, SDL_Renderer* renderer, int x, int y) {
  int ww, wh, pw, ph;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &pw, &ph);
  float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
  SDL_Rect picture = ToSdl(PortraitPicture(pw, ph));
  return {static_cast<float>(x) * sx - static_cast<float>(picture.x), static_cast<float>(ph) - static_cast<float>(y) * sy};
}

// Black bars beside the picture in a window wider than the phone.
void FillBars(SDL_Renderer* renderer, const SDL_Rect& picture, int width, int height) {
  if (picture.w >= width) return;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_Rect left{0, 0, picture.x, height};
  SDL_Rect right{picture.x + picture.w, 0, width - picture.x - picture.w, height};
  SDL_RenderFillRect(renderer, &left);
  SDL_RenderFillRect(renderer, &right);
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
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  SDL_Rect picture = ToSdl(PortraitPicture(outputWidth, outputHeight));
  config.width = picture.w;
  config.height = picture.h;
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
                picture = ToSdl(PortraitPicture(w, h));
                runtime.SetScreenSize(picture.w, picture.h);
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
        SDL_Rect viewport = picture;
        if (shake > 0) viewport.x += static_cast<int>(shake * 14.0f * std::sin(static_cast<float>(now % 1000000) * 0.00012f));
        SDL_RenderSetViewport(renderer, &viewport);
        runtime.Frame(dt > kMaxFrameTime ? kMaxFrameTime : dt);
        SDL_RenderSetViewport(renderer, &picture);
        DrawAdOverlay(renderer, runtime.ads(), runtime.screen().height());
        SDL_RenderSetViewport(renderer, nullptr);
        FillBars(renderer, picture, w, h);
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
