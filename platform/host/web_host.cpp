#include "platform/host/web_host.h"

// Built only by emcc (platform/host/CMakeLists.txt).
#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "platform/device/desktop_device.h"
#include "platform/host/console_lines.h"
#include "platform/host/script_driver.h"
#include "platform/host/window_frame.h"

namespace ql {

namespace {

// The browser stands in for the phone; links go through SDL, which opens them in a new tab.
class WebDevice : public DesktopDevice {
 public:
  using DesktopDevice::DesktopDevice;
  void Vibrate() override {
    DesktopDevice::Vibrate();
    EM_ASM({
      if (navigator.vibrate) navigator.vibrate(40);
    });
  }
  bool IsNetworkReachable() override {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
  }
};

// Shared text goes to the Web Share sheet, else to the clipboard.
void ShareText(const std::string& text) {
  EM_ASM(
      {
        var t = UTF8ToString($0);
        var copy = function() {
          if (navigator.clipboard) navigator.clipboard.writeText(t).catch(function(){});
        };
        if (navigator.share)
          navigator.share({text : t}).catch(copy);
        else
          copy();
      },
      text.c_str());
}

struct WebApp {
  std::unique_ptr<Runtime> runtime;
  std::unique_ptr<WindowFrame> frame;
  std::ostringstream sink;
  std::unique_ptr<ScriptDriver> driver;  // only its paths, for the page
  SDL_Window* window = nullptr;
  uint64_t last = 0;
  uint64_t syncedCommits = 0;
  long long frames = 0;
  double frameMs = 0;  // the time spent in frames, for web.frameMs
  bool quitTold = false;
  std::string answer;
};

WebApp* app_ = nullptr;

// The page copies /data to the browser's storage; it queues a second copy if one is running.
void SyncStore() {
  EM_ASM({
    if (Module.quillopSync) Module.quillopSync();
  });
}

void Step() {
  WebApp& a = *app_;
  Runtime& rt = *a.runtime;
  if (rt.finished()) {
    if (!a.quitTold) {
      a.quitTold = true;
      if (!rt.failure().empty()) std::fprintf(stderr, "quillop: %s\n", rt.failure().c_str());
      SyncStore();
      EM_ASM({
        if (Module.quillopQuit) Module.quillopQuit();
      });
    }
    return;
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // The page pauses on visibilitychange; a blurred but visible page keeps playing.
    if (ev.type == SDL_WINDOWEVENT &&
        (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
      continue;
    a.frame->Handle(ev);
  }
  uint64_t now = SDL_GetPerformanceCounter();
  float dt = static_cast<float>(static_cast<double>(now - a.last) / static_cast<double>(SDL_GetPerformanceFrequency()));
  a.last = now;
  if (rt.engine().paused() && !rt.engine().quitRequested()) return;
  double t0 = emscripten_get_now();
  a.frame->Draw(dt, now);
  a.frameMs += emscripten_get_now() - t0;
  if (rt.prefs().commits() != a.syncedCommits) {
    a.syncedCommits = rt.prefs().commits();
    SyncStore();
  }
  if (++a.frames == 1)
    EM_ASM({
      if (Module.quillopFirstFrame) Module.quillopFirstFrame();
    });
}

}  // namespace

int RunWeb(const HostOptions& options, const AppDefinition& app) {
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "quillop: cannot start SDL (%s)\n", SDL_GetError());
    return 1;
  }
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  SDL_Window* window =
      SDL_CreateWindow("Quillop", 0, 0, std::max(16, static_cast<int>(cssW)), std::max(16, static_cast<int>(cssH)),
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "quillop: cannot draw in this page (%s)\n", SDL_GetError());
    return 1;
  }
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer, &pw, &ph);
  PictureBox picture = PortraitPicture(pw, ph);

  RuntimeConfig config;
  config.headless = false;
  config.assetsDir = options.assetsDir.empty() ? "/assets" : options.assetsDir;
  config.dataDir = options.dataDir.empty() ? "/data" : options.dataDir;
  config.seed = options.seed.value_or(static_cast<uint64_t>(emscripten_get_now() * 1000.0));
  config.width = picture.width;
  config.height = picture.height;
  // The page's safe-area insets (CSS pixels: left, top, right, bottom) as the picture's safe area.
  double dpr = emscripten_get_device_pixel_ratio();
  int inset[4];
  for (int k = 0; k < 4; ++k)
    inset[k] = static_cast<int>(dpr * EM_ASM_DOUBLE(
                                          {
                                            var s = Module.quillopSafeInsets;
                                            return s ? s[$0] : 0;
                                          },
                                          k));
  if (options.safeArea) {
    config.safeArea = options.safeArea;
  } else if (inset[0] || inset[1] || inset[2] || inset[3]) {
    int left = std::max(0, inset[0] - picture.x), right = std::max(0, inset[2] - (pw - picture.x - picture.width));
    config.safeArea = SafeAreaRect{left, inset[3], picture.width - left - right, picture.height - inset[1] - inset[3]};
  }
  // The log stays in the app (web.log reads it); the console gets its problems only.
  config.echoLog = false;
  config.desktopRenderer = renderer;
  config.clipboard = ShareText;
  config.makeDevice = [](Log& log) -> std::unique_ptr<Device> { return std::make_unique<WebDevice>(log); };

  app_ = new WebApp;
  app_->window = window;
  app_->runtime = std::make_unique<Runtime>(config);
  app_->runtime->engine().log().SetSink([](std::string_view line) {
    if (IsProblemLine(line)) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  std::string error;
  if (!app_->runtime->Init(app, &error)) {
    std::fprintf(stderr, "quillop: %s\n", error.c_str());
    EM_ASM(
        {
          if (Module.quillopFailed) Module.quillopFailed(UTF8ToString($0));
        },
        error.c_str());
    return 2;
  }
  // web.frames and web.frameMs: frames drawn and the milliseconds they took, for the page's tests;
  // web.log: the app's whole log, one line each.
  app_->runtime->script().AddPath("web.", [](std::string_view rest) -> std::optional<ScriptValue> {
    if (rest == "frames") return ScriptValue::Int(app_->frames);
    if (rest == "frameMs") return ScriptValue::Float(app_->frameMs);
    if (rest == "log") {
      std::string all;
      for (std::string_view line : app_->runtime->engine().log().lines()) (all += line) += '\n';
      return ScriptValue::String(all);
    }
    return std::nullopt;
  });
  app_->runtime->Launch();
  app_->frame = std::make_unique<WindowFrame>(*app_->runtime, window, renderer);
  app_->driver = std::make_unique<ScriptDriver>(*app_->runtime, app_->sink, app_->sink);
  app_->syncedCommits = app_->runtime->prefs().commits();
  app_->last = SDL_GetPerformanceCounter();
  // Never returns: the browser calls Step once a display frame.
  emscripten_set_main_loop(Step, 0, 1);
  return 0;
}

}  // namespace ql

// What the page calls (docs/web.md).
extern "C" {

// A script driver path's value as JSON ({"value": ...} or {"error": "..."}).
EMSCRIPTEN_KEEPALIVE const char* ql_web_query(const char* path) {
  if (!ql::app_ || !ql::app_->driver) return "{\"error\": \"not running\"}";
  std::string& out = ql::app_->answer;
  try {
    out = "{\"value\": " + ql::app_->driver->Resolve(path).Json() + "}";
  } catch (const ql::ScriptError& e) {
    out = "{\"error\": " + ql::ScriptValue::String(e.message).Json() + "}";
  }
  return out.c_str();
}

// Where the live control bound to NAME is, in the canvas's CSS pixels ([x, y], or null).
EMSCRIPTEN_KEEPALIVE const char* ql_web_control(const char* binding) {
  if (!ql::app_ || !ql::app_->frame) return "null";
  ql::Runtime& rt = *ql::app_->runtime;
  auto at = rt.script().controlFinder ? rt.script().controlFinder(binding) : std::nullopt;
  if (!at) return "null";
  int ww = 0, wh = 0;
  SDL_GetWindowSize(ql::app_->window, &ww, &wh);
  ql::PictureBox p = ql::app_->frame->picture();
  int pw = p.x * 2 + p.width, ph = p.height;
  double sx = ww > 0 ? static_cast<double>(pw) / ww : 1, sy = wh > 0 ? static_cast<double>(ph) / wh : 1;
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%.1f, %.1f]", (p.x + at->x) / sx, (ph - at->y) / sy);
  ql::app_->answer = buf;
  return ql::app_->answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void ql_web_visibility(int hidden) {
  if (ql::app_ && ql::app_->runtime) ql::app_->runtime->Pause(hidden != 0);
  if (hidden) ql::SyncStore();
}

// The browser's back navigation, caught by the page.
EMSCRIPTEN_KEEPALIVE void ql_web_back() {
  if (ql::app_ && ql::app_->runtime) ql::app_->runtime->PressBack();
}

// The page is going away: the quit callbacks run now, then the store is copied out.
EMSCRIPTEN_KEEPALIVE void ql_web_pagehide() {
  if (!ql::app_ || !ql::app_->runtime || ql::app_->runtime->finished()) return;
  ql::app_->runtime->engine().RequestQuit();
  ql::app_->runtime->Frame(0);
  ql::app_->quitTold = true;
  ql::SyncStore();
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
