// The device screen as the host reports it: size and safe area in pixels, origin bottom-left, y up.
// The host owns it, sets it at start and on every resize, and hands it to the UI and render systems.
#pragma once

#include "platform/ui/rect.h"

namespace ql {

class Screen {
 public:
  Screen() = default;
  Screen(int width, int height) { Resize(width, height); }

  int width() const { return width_; }
  int height() const { return height_; }
  Rect rect() const { return {0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }
  // The part not covered by notches, system bars or a docked banner; the whole screen unless the
  // host says so. Layout keeps to it.
  Rect safeArea() const {
    Rect r = safeArea_;
    float covered = bottomReserve_ - r.y;  // the banner reaches this far into the safe area
    if (covered > 0) {
      r.y += covered;
      r.height = r.height > covered ? r.height - covered : 0;
    }
    return r;
  }
  // The device's own safe area, banner or not.
  Rect deviceSafeArea() const { return safeArea_; }

  // A resize forgets the safe area: the host sets it again afterwards if it has one.
  void Resize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    safeArea_ = rect();
  }
  void SetSafeArea(Rect area) { safeArea_ = area; }
  // Pixels at the bottom edge held by something docked over the app (the banner advert); 0 frees them.
  void SetBottomReserve(float pixels) { bottomReserve_ = pixels > 0 ? pixels : 0; }
  float bottomReserve() const { return bottomReserve_; }

 private:
  int width_ = 1080;
  int height_ = 1920;
  Rect safeArea_{0, 0, 1080, 1920};
  float bottomReserve_ = 0;
};

}  // namespace ql
