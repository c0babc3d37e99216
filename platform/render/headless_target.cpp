#include "platform/render/headless_target.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdlib>

namespace ql {

HeadlessTarget::HeadlessTarget(int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
  // SDL would clear the whole picture now; fresh zeroed memory costs nothing until drawn on, so
  // a run that never draws (soaks, quick launches) never pays for it.
  const size_t pitch = static_cast<size_t>(width_) * 4;
  pixels_ = std::calloc(pitch, static_cast<size_t>(height_));
  if (pixels_)
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_, width_, height_, 32, static_cast<int>(pitch),
                                                  SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    error_ = std::string("cannot make a ") + std::to_string(width_) + "x" + std::to_string(height_) +
             " picture: " + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
}

HeadlessTarget::~HeadlessTarget() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);  // does not free pixels it was given
  std::free(pixels_);
}

Color8 HeadlessTarget::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const auto* row =
      static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(height_ - 1 - y) * surface_->pitch;
  const uint8_t* p = row + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool HeadlessTarget::SavePng(const std::string& path, std::string* error) const {
  if (!surface_) {
    if (error) *error = "no picture to save: " + error_;
    return false;
  }
  if (!stbi_write_png(path.c_str(), width_, height_, 4, surface_->pixels, surface_->pitch)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace ql
