// What a full-screen advert and the banner look like on screen, for whoever draws them.
// Pixels with the origin at the bottom-left corner, y up.
#pragma once

#include "platform/ads/ad_types.h"
#include "platform/core/math.h"

namespace ql {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct AdPage {
  AdKind kind = AdKind::Interstitial;
  float secondsLeft = 0;  // of the countdown
  bool closeAvailable = false;
  bool rewardEarned = false;  // a rewarded advert watched to the end
  ScreenRect closeControl;
};

struct BannerState {
  bool shown = false;
  float height = 0;  // pixels
  ScreenRect area;
};

struct AdLayout {
  int screenWidth = 1080;
  int screenHeight = 2340;
  float pixelsPerDp = 3;

  // A 48 dp square, 16 dp in from the top-right corner.
  ScreenRect CloseControl() const;
  // The standard banner, 320 x 50 dp (no wider than the screen), centred on the bottom edge.
  ScreenRect BannerArea() const;
};

}  // namespace ql
