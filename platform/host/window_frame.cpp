#include "platform/host/window_frame.h"

#include <algorithm>
#include <cmath>

#include "platform/host/ad_overlay.h"
#include "platform/render/render.h"

namespace ql {

namespace {

constexpr float kMaxFrameTime = 1.0f / 3;

SDL_Rect ToSdl(PictureBox b) { return {b.x, b.y, b.width, b.height}; }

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

WindowFrame::WindowFrame(Runtime& runtime, SDL_Window* window, SDL_Renderer* renderer)
    : runtime_(runtime), window_(window), renderer_(renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  picture_ = PortraitPicture(w, h);
  // A still picture costs nothing: it stays on screen until something in it changes.
  this->renderer().keepUnchanged = true;
}

Renderer& WindowFrame::renderer() const { return *runtime_.engine().System<Renderer>(); }

void WindowFrame::Resized() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  picture_ = PortraitPicture(w, h);
  runtime_.SetScreenSize(picture_.width, picture_.height);
  renderer().Invalidate();
}

// Window coordinates (points, top-left origin) to pixels of the portrait picture (bottom-left
// origin), which may sit between bars in a wide window.
Vec2 WindowFrame::ToPixels(int x, int y) const {
  int ww, wh, pw, ph;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
  return {static_cast<float>(x) * sx - static_cast<float>(picture_.x),
          static_cast<float>(ph) - static_cast<float>(y) * sy};
}

// A held touch dragged past the picture's edge stays on its edge, as a finger does on a phone.
Vec2 WindowFrame::OnPicture(Vec2 at) const {
  return {std::clamp(at.x, 0.0f, static_cast<float>(picture_.width)),
          std::clamp(at.y, 0.0f, static_cast<float>(picture_.height))};
}

void WindowFrame::EndTouch() {
  if (!held_) return;
  runtime_.input().QueueUp(lastTouch_);
  held_ = false;
}

void WindowFrame::Handle(const SDL_Event& ev) {
  Engine& engine = runtime_.engine();
  Input& input = runtime_.input();
  switch (ev.type) {
    case SDL_QUIT:
      engine.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        // Whatever the button does while the window is away, we will not hear of it.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          EndTouch();
          runtime_.Pause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          runtime_.Pause(false);
          break;
        case SDL_WINDOWEVENT_LEAVE:  // a finger that slides off the screen lifts
          EndTouch();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Resized();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          // Paused, no frame will come to cover what another window left on ours.
          if (engine.paused())
            Repaint();
          else
            renderer().Invalidate();
          break;
        default:
          break;
      }
      break;
    // Touch screens arrive as these too: SDL turns the first finger into mouse events.
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.button == SDL_BUTTON_LEFT) {
        Vec2 at = ToPixels(ev.button.x, ev.button.y);
        // The bars beside the picture are not the phone's screen.
        if (at.x < 0 || at.x >= static_cast<float>(picture_.width)) break;
        // A full-screen advert covers the game: its page takes the press.
        if (runtime_.ads().PressAt(at)) break;
        input.QueueDown(at);
        held_ = true;
        lastTouch_ = at;
      }
      break;
    case SDL_MOUSEMOTION:
      if (!held_) break;
      // Motion without the button is no drag: the release went somewhere else.
      if (!(ev.motion.state & SDL_BUTTON_LMASK)) {
        EndTouch();
        break;
      }
      lastTouch_ = OnPicture(ToPixels(ev.motion.x, ev.motion.y));
      input.QueueMove(lastTouch_);
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button == SDL_BUTTON_LEFT && held_) {
        lastTouch_ = OnPicture(ToPixels(ev.button.x, ev.button.y));
        EndTouch();
      }
      break;
    case SDL_KEYDOWN:
      if (!ev.key.repeat && (ev.key.keysym.sym == SDLK_ESCAPE || ev.key.keysym.sym == SDLK_BACKSPACE))
        runtime_.PressBack();
      break;
    default:
      break;
  }
}

bool WindowFrame::Draw(float dt, uint64_t now) {
  // The overlay is drawn over the picture, so a new look needs the picture again.
  AdOverlayLook look = LookOf(runtime_.ads());
  if (look.page || look != shownLook_) renderer().Invalidate();
  // Vibration without a motor: the picture shakes sideways for a moment.
  float shake = static_cast<DesktopDevice&>(runtime_.device()).shakeStrength();
  SDL_Rect viewport = ToSdl(picture_);
  if (shake > 0) viewport.x += static_cast<int>(shake * 14.0f * std::sin(static_cast<float>(now % 1000000) * 0.00012f));
  // Viewports are given in output pixels: SDL multiplies them by the scale in force.
  SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
  SDL_RenderSetViewport(renderer_, &viewport);
  runtime_.Frame(dt > kMaxFrameTime ? kMaxFrameTime : dt);
  if (!renderer().drewLastPicture()) return false;
  Finish();
  return true;
}

void WindowFrame::Repaint() {
  SDL_Rect picture = ToSdl(picture_);
  SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
  SDL_RenderSetViewport(renderer_, &picture);
  renderer().RenderNow(runtime_.engine());
  Finish();
}

void WindowFrame::Finish() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Rect picture = ToSdl(picture_);
  SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
  SDL_RenderSetViewport(renderer_, &picture);
  DrawAdOverlay(renderer_, runtime_.ads(), runtime_.screen().height());
  shownLook_ = LookOf(runtime_.ads());
  SDL_RenderSetViewport(renderer_, nullptr);
  FillBars(renderer_, picture, w, h);
  SDL_RenderPresent(renderer_);
  ++presents_;
}

}  // namespace ql
