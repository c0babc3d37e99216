#pragma once

struct SDL_Renderer;

namespace ql {

class LocalAdNetwork;

// The desktop's picture of the local ad network: the banner strip docked at the bottom and the
// full-screen advert page with its countdown bar and close control. Drawn over the frame.
void DrawAdOverlay(SDL_Renderer* renderer, const LocalAdNetwork& ads, int screenHeight);

// What DrawAdOverlay shows, for a window that draws only what changed. A showing page counts
// down, so it changes every frame.
struct AdOverlayLook {
  bool banner = false;
  float x = 0, y = 0, width = 0, height = 0;  // the banner's strip
  bool page = false;
  bool operator==(const AdOverlayLook&) const = default;
};
AdOverlayLook LookOf(const LocalAdNetwork& ads);

}  // namespace ql
