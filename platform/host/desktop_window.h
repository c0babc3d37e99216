// The desktop's window: where it first opens, and opening it with its renderer.
#pragma once

#include <SDL.h>

#include <string>

namespace ql {

// The window manager's frame around a window's inside, in points.
struct WindowBorders {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The first window's inside: the default portrait size, shrunk with its shape kept until the
// window and its frame fit the display's usable area, and centred there.
SDL_Rect FirstWindowPlace(const SDL_Rect& usable, const WindowBorders& borders);

struct DesktopWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// Opens the window on the first display, placed by FirstWindowPlace, with a renderer (the GPU's
// if there is one, else SDL's software one). Both null, with the reason in `error`, if it cannot.
DesktopWindow OpenDesktopWindow(std::string* error);

}  // namespace ql
