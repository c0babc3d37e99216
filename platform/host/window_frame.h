// The body of a windowed frame, shared by the desktop host (its own loop) and the web host (the
// browser's main loop): window, pointer and back-key events in; one app frame, the advert
// overlay and the side bars out.
#pragma once

#include <cstdint>

#include <SDL.h>

#include "platform/host/desktop_host.h"
#include "platform/host/runtime.h"

namespace ql {

class WindowFrame {
 public:
  WindowFrame(Runtime& runtime, SDL_Window* window, SDL_Renderer* renderer);

  // The portrait picture inside the renderer's output, as it is now.
  PictureBox picture() const { return picture_; }
  // After the window's size changed: the app gets the new picture size.
  void Resized();
  void Handle(const SDL_Event& ev);
  // Runs one frame of `dt` seconds (capped) and presents it; `now` drives the vibration shake.
  void Draw(float dt, uint64_t now);

 private:
  Vec2 ToPixels(int x, int y) const;
  Vec2 OnPicture(Vec2 at) const;
  Runtime& runtime_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  PictureBox picture_;
  bool held_ = false;
};

}  // namespace ql
