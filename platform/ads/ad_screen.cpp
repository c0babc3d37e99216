/*
 * Scales dp sizes by pixelsPerDp to place the advert rectangles in pixels.
 */
#include "platform/ads/ad_screen.h"

#include <algorithm>

namespace ql {

ScreenRect AdLayout::CloseControl() const {
  float side = 48 * pixelsPerDp, margin = 16 * pixelsPerDp;
  // With the default layout: x = 1080 - 48 - 144 = 888, y = 2148.
  return {screenWidth - margin - side, screenHeight - margin - side, side, side};
}

ScreenRect AdLayout::BannerArea() const {
  float width = std::min(320 * pixelsPerDp, static_cast<float>(screenWidth));
  return {(screenWidth - width) / 2, 0, width, 50 * pixelsPerDp};
}

}  // namespace ql
