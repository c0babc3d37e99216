// A virtual X display of the test's own (Xvfb), with a window manager when asked, for tests of
// the desktop window. What the screen shows is read back from the X server, so a test sees what
// a player would.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace ql::test {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
  bool black() const { return r < 8 && g < 8 && b < 8; }
};

struct Picture {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // rows from the top
  Rgb At(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
  bool SavePng(const std::string& path) const;
  bool operator==(const Picture&) const = default;
};

class VirtualDisplay {
 public:
  // Starts Xvfb with one screen of that size (and openbox when `windowManager`) and points
  // DISPLAY at it. Null, with the reason in `why`, when either is not installed or will not start.
  static std::unique_ptr<VirtualDisplay> Start(int width, int height, bool windowManager, std::string* why);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  Display* x() const { return x_; }  // the test's own connection
  // The screen's pixels in that rectangle (screen coordinates, top-left origin).
  Picture Capture(int x, int y, int width, int height) const;
  // Another program's window, filled with one colour, shown at once. A managed one is framed
  // and focused by the window manager; one that is not lies over everything, focus untouched.
  unsigned long OpenWindow(int x, int y, int width, int height, bool managed, Rgb colour);
  void CloseWindow(unsigned long window);
  // Moves the real pointer (screen coordinates).
  void MovePointer(int x, int y);

 private:
  VirtualDisplay() = default;
  pid_t server_ = -1, manager_ = -1;
  Display* x_ = nullptr;
};

// Where Xvfb and openbox are looked for: PATH.
bool OnPath(const std::string& program);

}  // namespace ql::test
