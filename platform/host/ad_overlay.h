#pragma once

struct SDL_Renderer;

namespace ql {

class LocalAdNetwork;

// The desktop's picture of the local ad network: the banner strip docked at the bottom and the
// full-screen advert page with its countdown bar and close control. Drawn over the frame.
void DrawAdOverlay(SDL_Renderer* renderer, const LocalAdNetwork& ads, int screenHeight);

}  // namespace ql
