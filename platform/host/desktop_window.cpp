#include "platform/host/desktop_window.h"

#include <algorithm>

#include "platform/host/desktop_host.h"

namespace ql {

namespace {

bool Exposed() {
  SDL_Event events[16];
  int n = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int k = 0; k < n; ++k)
    if (events[k].window.event == SDL_WINDOWEVENT_EXPOSED) return true;
  return false;
}

// A window manager frames the window before it shows it; the frame's size arrives as an event.
// The events stay queued for the host. False when there is no frame (no window manager).
bool WaitForFrame(SDL_Window* window, WindowBorders* b) {
  const Uint64 until = SDL_GetTicks64() + 500;
  bool shown = false;
  for (;;) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &b->top, &b->left, &b->bottom, &b->right) == 0 &&
        (b->top || b->left || b->bottom || b->right))
      return true;
    if (shown || SDL_GetTicks64() > until) return false;
    shown = Exposed();  // one more look after the window shows
    SDL_Delay(2);
  }
}

}  // namespace

SDL_Rect FirstWindowPlace(const SDL_Rect& usable, const WindowBorders& borders) {
  const int roomW = std::max(1, usable.w - borders.left - borders.right);
  const int roomH = std::max(1, usable.h - borders.top - borders.bottom);
  int w = kDefaultWindowWidth, h = kDefaultWindowHeight;
  if (h > roomH) {
    h = roomH;
    w = std::max(1, static_cast<int>(static_cast<long long>(h) * kDefaultWindowWidth / kDefaultWindowHeight));
  }
  if (w > roomW) {
    w = roomW;
    h = std::max(1, static_cast<int>(static_cast<long long>(w) * kDefaultWindowHeight / kDefaultWindowWidth));
  }
  return {usable.x + borders.left + (roomW - w) / 2, usable.y + borders.top + (roomH - h) / 2, w, h};
}

DesktopWindow OpenDesktopWindow(std::string* error) {
  SDL_Rect usable{0, 0, kDefaultWindowWidth, kDefaultWindowHeight};
  bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  SDL_Rect place = known ? FirstWindowPlace(usable, {}) : SDL_Rect{0, 0, kDefaultWindowWidth, kDefaultWindowHeight};
  DesktopWindow out;
  out.window =
      SDL_CreateWindow("Quillop", known ? place.x : SDL_WINDOWPOS_CENTERED, known ? place.y : SDL_WINDOWPOS_CENTERED,
                       place.w, place.h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!out.window) {
    *error = SDL_GetError();
    return {};
  }
  out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!out.renderer) out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_SOFTWARE);
  if (!out.renderer) {
    *error = SDL_GetError();
    SDL_DestroyWindow(out.window);
    return {};
  }
  // The frame is known once the window manager has framed the shown window: fit again, after the
  // renderer, which may make the window anew for OpenGL.
  WindowBorders b;
  if (known && WaitForFrame(out.window, &b)) {
    SDL_Rect framed = FirstWindowPlace(usable, b);
    SDL_SetWindowSize(out.window, framed.w, framed.h);
    SDL_SetWindowPosition(out.window, framed.x, framed.y);
  }
  return out;
}

}  // namespace ql
