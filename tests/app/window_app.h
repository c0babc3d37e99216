// The real app in a desktop window on the current DISPLAY, driven a frame at a time, with what
// its window shows read back from the X server.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/runtime.h"
#include "platform/host/script_value.h"
#include "platform/host/window_frame.h"
#include "tests/app/virtual_display.h"

namespace ql::test {

class WindowApp {
 public:
  // The window as the desktop opens it, the app launched in it.
  static std::unique_ptr<WindowApp> Open(const VirtualDisplay& display, std::string* why);
  ~WindowApp();

  Runtime& runtime() { return *runtime_; }
  WindowFrame& frame() { return *frame_; }
  SDL_Window* window() { return window_; }

  // Hands the window's pending events to the frame.
  void HandleEvents();
  // Hands events to the frame, running no frame (as the loop does while paused), until `done`
  // or `ms` have passed; returns `done()`.
  bool HandleEventsUntil(const std::function<bool()>& done, int ms = 3000);
  // Runs `count` frames of 1/60 s, each handling the events first, drawn and presented.
  void Frames(int count);
  // Sets the window's size and waits until the renderer's output has it.
  bool Resize(int width, int height);
  // Runs script lines (`call`, `set` ...) between frames.
  void Script(const std::string& lines);
  ScriptValue Get(const std::string& path);
  // Where the live control bound to `binding` shows, in window points (top-left origin).
  std::optional<SDL_Point> ControlAt(const std::string& binding);
  // A left press and release at a window point, with a frame after each.
  void Tap(SDL_Point at);
  void PushMouse(Uint32 type, SDL_Point at, Uint32 buttons);
  void PushWindowEvent(SDL_WindowEventID event);
  // A window point in screen coordinates.
  SDL_Point ScreenPoint(SDL_Point at);
  // What the screen shows over the window's inside.
  Picture Shot();
  // The window's X window id.
  unsigned long XWindow();
  // The window with the window manager's frame, in screen coordinates.
  SDL_Rect FrameOnScreen();
  // Waits until the X server has done everything asked of it so far.
  void Sync();

 private:
  WindowApp() = default;
  const VirtualDisplay* display_ = nullptr;
  std::string dataDir_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<WindowFrame> frame_;
};

// Where tests leave the pictures they looked at, for a person to look at too.
std::string PictureFolder();

}  // namespace ql::test
