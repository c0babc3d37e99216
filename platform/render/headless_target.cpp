#include "platform/render/headless_target.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ql {
namespace {

bool WriteWhole(const std::string& path, const unsigned char* bytes, size_t size, std::string* why) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  int err = 0;
  for (size_t done = 0; done < size && !err;) {
    const ssize_t n = write(fd, bytes + done, size - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n < 0 && errno != EINTR)
      err = errno;
    else if (n == 0)
      err = EIO;
  }
  struct stat st {};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (close(fd) != 0 && !err) err = errno;
  if (!err) return true;
  *why = std::strerror(err);
  if (regular) unlink(path.c_str());  // a cut picture is no picture; a device is left alone
  return false;
}

}  // namespace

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
  int size = 0;
  unsigned char* png = stbi_write_png_to_mem(static_cast<const unsigned char*>(surface_->pixels), surface_->pitch,
                                             width_, height_, 4, &size);
  if (!png) {
    if (error) *error = "cannot encode the picture";
    return false;
  }
  // stb's own file writer checks no write: a full disk (or /dev/full) would leave a cut PNG unsaid.
  std::string why;
  const bool ok = WriteWhole(path, png, static_cast<size_t>(size), &why);
  STBIW_FREE(png);
  if (!ok && error) *error = "cannot write (" + why + ")";
  return ok;
}

}  // namespace ql
