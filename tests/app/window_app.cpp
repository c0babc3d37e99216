/*
 * Opens the app in an SDL window on the virtual display and gives tests a way to drive and look at
 * it. Input goes in as SDL events: the push methods queue them, and HandleEvents or Frames hands
 * them to the WindowFrame, so a pushed event has no effect until one of those runs. What the
 * window shows is read over the display's own X connection, separate from SDL's, which is why the
 * methods that look at the screen call Sync first. The frame works on the runtime, window and
 * renderer, so Open builds it last and the destructor drops it first.
 */
#include "tests/app/window_app.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "app/app_definition.h"
#include "platform/device/desktop_device.h"
#include "platform/host/desktop_host.h"
#include "platform/host/desktop_window.h"
#include "platform/host/script_driver.h"

namespace ql::test {

namespace {

// The inherited constructors let Open's factory build it from the log alone, and the answer is the
// same whatever network the test machine has.
class OfflineDevice : public DesktopDevice {
 public:
  using DesktopDevice::DesktopDevice;
  bool IsNetworkReachable() override { return false; }
};

}  // namespace

// An existing folder is fine for create_directories, so tests may call this before each picture
// they save.
std::string PictureFolder() {
  std::string dir = QL_WINDOW_PICTURES;
  std::filesystem::create_directories(dir);
  return dir;
}

std::unique_ptr<WindowApp> WindowApp::Open(const VirtualDisplay& display, std::string* why) {
  // No sound card is needed to look at the window.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    *why = std::string("SDL cannot use the virtual display: ") + SDL_GetError();
    return nullptr;
  }
  // From here on a failed return destroys the half-built app, so the destructor has to cope with a
  // null window or renderer and an empty dataDir_.
  std::unique_ptr<WindowApp> app(new WindowApp);
  app->display_ = &display;
  // mkdtemp replaces the X's in place, so this must be a writable array. dataDir_ is set only once
  // the folder exists.
  char folder[] = "/tmp/quillop-window-XXXXXX";
  if (!mkdtemp(folder)) {
    *why = "no temporary folder";
    return nullptr;
  }
  app->dataDir_ = folder;
  DesktopWindow opened = OpenDesktopWindow(why);
  app->window_ = opened.window;
  app->renderer_ = opened.renderer;
  if (!app->window_) return nullptr;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(app->renderer_, &w, &h);
  // The runtime gets the size of the portrait picture inside the output, so any bars beside it are
  // not part of its screen.
  PictureBox picture = PortraitPicture(w, h);
  RuntimeConfig config;
  config.headless = false;
  config.assetsDir = DefaultAssetsDir();
  config.dataDir = app->dataDir_;
  config.width = picture.width;
  config.height = picture.height;
  config.desktopRenderer = app->renderer_;
  // A phone with no network, so the level meter rests at 0 and the pictures hold still.
  config.makeDevice = [](Log& log) -> std::unique_ptr<Device> { return std::make_unique<OfflineDevice>(log); };
  app->runtime_ = std::make_unique<Runtime>(config);
  if (!app->runtime_->Init(quillop::MakeApp(), why)) return nullptr;
  app->runtime_->Launch();
  app->frame_ = std::make_unique<WindowFrame>(*app->runtime_, app->window_, app->renderer_);
  return app;
}

// The frame and the runtime both use the renderer, so they go before it. The data folder goes
// after the runtime that was given it, and the error code keeps a failed deletion from throwing
// out of the destructor.
WindowApp::~WindowApp() {
  frame_.reset();
  runtime_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

void WindowApp::HandleEvents() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) frame_->Handle(ev);
}

// The condition is tested before the deadline, so it gets at least one try even with `ms` at 0. A
// condition that stays false, with 100 ms, simply keeps events flowing for about that long.
bool WindowApp::HandleEventsUntil(const std::function<bool()>& done, int ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    Sync();
    HandleEvents();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The step is fixed whatever the real time between calls: Frames(60) moves the app on by one
// second however fast the machine runs it.
void WindowApp::Frames(int count) {
  for (int k = 0; k < count; ++k) {
    HandleEvents();
    frame_->Draw(1.0f / 60, SDL_GetPerformanceCounter());
  }
}

bool WindowApp::Resize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  // Centring keeps a large window wholly on the screen: 1920x1080 on a 2000x1200 display belongs
  // at (40, 60).
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    HandleEvents();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    PictureBox expected = PortraitPicture(w, h);
    // The new size arrives through events, and the output can have it while the frame still holds
    // the old picture, so both must agree. Nothing is drawn here; run Frames before taking a Shot.
    if (w == width && h == height && frame_->picture() == expected) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void WindowApp::Script(const std::string& lines) {
  std::ostringstream out, err;
  ScriptDriver driver(*runtime_, out, err);
  std::istringstream in(lines);
  driver.Run(in);
}

ScriptValue WindowApp::Get(const std::string& path) {
  std::ostringstream out, err;
  return ScriptDriver(*runtime_, out, err).Resolve(path);
}

std::optional<SDL_Point> WindowApp::ControlAt(const std::string& binding) {
  auto at = runtime_->script().controlFinder(binding);
  if (!at) return std::nullopt;
  // Picture pixels (bottom-left origin) to window points; no high-density scale on Xvfb.
  PictureBox p = frame_->picture();
  // With a picture at x 100, y 0 and 800 high, a control at (50, 200) from the bottom left gives
  // the window point (150, 600).
  return SDL_Point{p.x + static_cast<int>(at->x), p.y + p.height - static_cast<int>(at->y)};
}

// `buttons` is the held-button mask and counts only for motion; a press or release is for the left
// button whatever is passed. The real pointer does not move.
void WindowApp::PushMouse(Uint32 type, SDL_Point at, Uint32 buttons) {
  SDL_Event ev{};
  ev.type = type;
  if (type == SDL_MOUSEMOTION) {
    ev.motion.windowID = SDL_GetWindowID(window_);
    ev.motion.x = at.x;
    ev.motion.y = at.y;
    ev.motion.state = buttons;
  } else {
    ev.button.windowID = SDL_GetWindowID(window_);
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    ev.button.x = at.x;
    ev.button.y = at.y;
  }
  SDL_PushEvent(&ev);
}

void WindowApp::PushWindowEvent(SDL_WindowEventID event) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.windowID = SDL_GetWindowID(window_);
  ev.window.event = static_cast<Uint8>(event);
  SDL_PushEvent(&ev);
}

// The frame in between lets the app run with the button down; pushed together, press and release
// would both be handled before the next frame.
void WindowApp::Tap(SDL_Point at) {
  PushMouse(SDL_MOUSEBUTTONDOWN, at, SDL_BUTTON_LMASK);
  Frames(1);
  PushMouse(SDL_MOUSEBUTTONUP, at, 0);
  Frames(1);
}

unsigned long WindowApp::XWindow() {
  SDL_SysWMinfo info;
  // SDL checks this version before filling the struct, so it must be set first. A result of 0
  // means there is no X11 window to ask about.
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11 ? info.info.x11.window : 0;
}

void WindowApp::Sync() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  // False leaves the queued events in place; True would throw away events that SDL has yet to
  // read.
  if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11) XSync(info.info.x11.display, False);
  XSync(display_->x(), False);
}

SDL_Rect WindowApp::FrameOnScreen() {
  Sync();
  Display* x = display_->x();
  Window at = XWindow(), root = DefaultRootWindow(x);
  if (!at) return {};
  // The outermost window below the root is the window manager's frame (or the window itself).
  for (;;) {
    Window r, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, at, &r, &parent, &children, &count)) return {};
    // Xlib allocates the child list on each step up the tree, though only the parent is wanted.
    if (children) XFree(children);
    if (parent == root) break;
    at = parent;
  }
  XWindowAttributes a;
  XGetWindowAttributes(x, at, &a);
  // The position is relative to the parent, here the root, so it is already in screen coordinates.
  // X leaves the border out of the size: 450 wide with a border of 1 takes up 452.
  return {a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
}

SDL_Point WindowApp::ScreenPoint(SDL_Point at) {
  Sync();
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(display_->x(), XWindow(), DefaultRootWindow(display_->x()), at.x, at.y, &x, &y, &child);
  return {x, y};
}

Picture WindowApp::Shot() {
  Sync();
  Display* x = display_->x();
  int rootX = 0, rootY = 0;
  Window child;
  if (!XWindow()) return {};
  XTranslateCoordinates(x, XWindow(), DefaultRootWindow(x), 0, 0, &rootX, &rootY, &child);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // This captures the screen's area, not the window's own contents, so another window lying over
  // it shows in the picture.
  return display_->Capture(rootX, rootY, w, h);
}

}  // namespace ql::test
