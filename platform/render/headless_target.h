// An off-screen picture: an RGBA32 surface with SDL's software renderer on it. Needs no window and
// no video driver. Pixel coordinates have their origin at the bottom-left, like the rest of the
// engine.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "platform/render/color8.h"

namespace ql {

class HeadlessTarget {
 public:
  HeadlessTarget(int width, int height);
  ~HeadlessTarget();
  HeadlessTarget(const HeadlessTarget&) = delete;
  HeadlessTarget& operator=(const HeadlessTarget&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  SDL_Renderer* renderer() const { return renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Outside the picture: transparent black.
  Color8 Pixel(int x, int y) const;
  bool SavePng(const std::string& path, std::string* error) const;

 private:
  int width_, height_;
  void* pixels_ = nullptr;  // calloc'd: the pages are touched only when drawn on
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace ql
