/*
 * Paints the local ad network's current state with plain SDL rectangles and lines, and sums up the
 * same state as a value that can be compared between frames. Both jobs only read the network and
 * keep nothing between calls. The banner is drawn first and the page after it, so an opaque page
 * hides the strip. The caller presents the result.
 */
#include "platform/host/ad_overlay.h"

#include <SDL.h>

#include <algorithm>

#include "platform/ads/local_ad_network.h"

namespace ql {

namespace {
// Ad network rectangles have their origin at the bottom-left; SDL's at the top-left.
SDL_FRect ToSdl(const ScreenRect& r, int screenHeight) {
  // The rectangle's top edge becomes its y: a strip 100 high at y 0 on a 2340-high screen lands at
  // 2340 - 0 - 100 = 2240.
  return {r.x, static_cast<float>(screenHeight) - r.y - r.height, r.width, r.height};
}

void Fill(SDL_Renderer* r, SDL_FRect rect, Uint8 cr, Uint8 cg, Uint8 cb, Uint8 ca = 255) {
  SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
  SDL_RenderFillRectF(r, &rect);
}
}  // namespace

void DrawAdOverlay(SDL_Renderer* renderer, const LocalAdNetwork& ads, int screenHeight) {
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  BannerState banner = ads.banner();
  if (banner.shown) {
    SDL_FRect strip = ToSdl(banner.area, screenHeight);
    Fill(renderer, strip, 245, 245, 245);
    Fill(renderer, {strip.x + 8, strip.y + 8, strip.h - 16, strip.h - 16}, 255, 193, 7);
    Fill(renderer, {strip.x + strip.h + 8, strip.y + strip.h * 0.35f, strip.w * 0.5f, strip.h * 0.3f}, 120, 120, 120);
  }
  std::optional<AdPage> page = ads.showing();
  if (!page) return;
  // The page covers the picture, which may sit between side bars.
  SDL_Rect view{};
  SDL_RenderGetViewport(renderer, &view);
  int w = view.w, h = view.h;
  Fill(renderer, {0, 0, static_cast<float>(w), static_cast<float>(h)}, 18, 18, 24);
  bool rewarded = page->kind == AdKind::Rewarded;
  Fill(renderer, {w * 0.1f, h * 0.3f, w * 0.8f, h * 0.3f}, rewarded ? 81 : 92, rewarded ? 207 : 124,
       rewarded ? 102 : 250);
  // The countdown: a bar that empties over the advert's seconds.
  float share = std::clamp(page->secondsLeft / 5.0f, 0.0f, 1.0f);
  // The dark track goes first and the bright bar over it. With 2 seconds left the share is 0.4, so
  // the bar covers 0.4 of the track; above 5 seconds the clamp holds it full.
  Fill(renderer, {w * 0.1f, h * 0.7f, w * 0.8f, 12}, 60, 60, 70);
  Fill(renderer, {w * 0.1f, h * 0.7f, w * 0.8f * share, 12}, 255, 213, 74);
  if (page->closeAvailable) {
    SDL_FRect c = ToSdl(page->closeControl, screenHeight);
    Fill(renderer, c, 250, 250, 250);
    SDL_SetRenderDrawColor(renderer, 30, 30, 30, 255);
    SDL_RenderDrawLineF(renderer, c.x + c.w * 0.25f, c.y + c.h * 0.25f, c.x + c.w * 0.75f, c.y + c.h * 0.75f);
    SDL_RenderDrawLineF(renderer, c.x + c.w * 0.75f, c.y + c.h * 0.25f, c.x + c.w * 0.25f, c.y + c.h * 0.75f);
  }
}

AdOverlayLook LookOf(const LocalAdNetwork& ads) {
  AdOverlayLook look;
  BannerState banner = ads.banner();
  // The strip's place is copied only while the banner shows, so a hidden banner that moves leaves
  // two looks equal.
  if (banner.shown) look = {true, banner.area.x, banner.area.y, banner.area.width, banner.area.height, false};
  look.page = ads.showing().has_value();
  return look;
}

}  // namespace ql
