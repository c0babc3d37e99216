// Turns labels into textures with SDL_ttf and keeps them: a label's picture is made again only
// when its text, pixel size, boldness, alignment or (for rich text) colour changed. Plain labels
// are rendered white and tinted when drawn, so their colour and alpha cost nothing.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/color8.h"
#include "platform/ui/rich_text.h"

namespace ql {

class Label;
class Log;

struct TextPicture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool tintable = true;  // false: colours are baked in; tint with alpha only
};

class TextPainter {
 public:
  static constexpr const char* kDefaultRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  TextPainter();
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  void SetFontFiles(std::string regular, std::string bold);
  // Drops every picture and font made for the previous target.
  void SetTarget(SDL_Renderer* target);
  // Null when there is nothing to show or no font to show it with (said once in the log).
  const TextPicture* PictureFor(const Label& label, int pixelSize, Log& log);
  // Frees the pictures of labels that were not drawn since the previous sweep.
  void Sweep();

  uint64_t rasterizations() const { return rasterizations_; }
  size_t pictureCount() const { return entries_.size(); }

 private:
  struct Entry {
    TextPicture picture;
    std::string text;
    int pixelSize = 0;
    bool bold = false, rich = false;
    Color8 baseColor;
    char align = 'c';
    bool used = false;
  };
  struct Piece {
    SDL_Surface* surface;
    int line, x;
  };
  TTF_Font* Font(bool bold, int pixelSize, Log& log);
  void Rasterize(Entry& e, Log& log);
  void Release(Entry& e);
  void DropAll();

  SDL_Renderer* target_ = nullptr;
  std::string fontFiles_[2] = {kDefaultRegularFont, kDefaultBoldFont};
  bool fontFailed_[2] = {false, false};
  bool ttfReady_ = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts_;
  std::unordered_map<uint64_t, Entry> entries_;
  std::vector<TextRun> runs_;
  std::vector<Piece> pieces_;
  std::vector<int> lineWidths_;
  std::string scratch_;
  uint64_t rasterizations_ = 0;
};

}  // namespace ql
