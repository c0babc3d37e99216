// The body of a windowed frame, shared by the desktop host (its own loop) and the web host (the
// browser's main loop): window, pointer and back-key events in; one app frame, the advert
// overlay and the side bars out.
#pragma once

#include <cstdint>

#include <SDL.h>

#include "platform/host/ad_overlay.h"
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
  // Runs one frame of `dt` seconds (capped); `now` drives the vibration shake. Presents the
  // picture and returns true, unless nothing on screen changed: then the window keeps showing
  // the last one and nothing is drawn.
  bool Draw(float dt, uint64_t now);
  // Draws the current picture again without running a frame (the window lost what it showed
  // while the app is paused), and presents it.
  void Repaint();
  bool touchHeld() const { return held_; }
  // Pictures presented so far.
  uint64_t presents() const { return presents_; }

 private:
  Vec2 ToPixels(int x, int y) const;
  Vec2 OnPicture(Vec2 at) const;
  // The press in progress ends where it was last seen: the release will not come to us.
  void EndTouch();
  // The overlay and the bars over the picture just drawn, then the present.
  void Finish();
  Renderer& renderer() const;
  Runtime& runtime_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  PictureBox picture_;
  bool held_ = false;
  Vec2 lastTouch_{};
  AdOverlayLook shownLook_;
  uint64_t presents_ = 0;
};

}  // namespace ql
