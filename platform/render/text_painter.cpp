/*
 * Keeps one texture per label key and redraws it when what was baked into it differs from the
 * label. PictureFor compares the label with its entry and calls Rasterize on a difference; that
 * renders each stretch of text to a surface, lays the surfaces out on one sheet and uploads it.
 * Sweep and DropAll give the textures back. Textures belong to the target, so one has to be set
 * before PictureFor returns anything.
 */
#include "platform/render/text_painter.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/ui/label.h"

namespace ql {

TextPainter::TextPainter() { ttfReady_ = TTF_Init() == 0; }

// Fonts have to be closed before TTF_Quit shuts the library down, so DropAll comes first.
TextPainter::~TextPainter() {
  DropAll();
  if (ttfReady_) TTF_Quit();
}

// Entries do not record which font file they were made with, so all of them go. Clearing the
// failure marks lets the new files be tried.
void TextPainter::SetFontFiles(std::string regular, std::string bold) {
  DropAll();
  fontFiles_[0] = std::move(regular);
  fontFiles_[1] = std::move(bold);
  fontFailed_[0] = fontFailed_[1] = false;
}

void TextPainter::SetTarget(SDL_Renderer* target) {
  if (target == target_) return;
  DropAll();
  target_ = target;
}

void TextPainter::Release(Entry& e) {
  if (e.picture.texture) SDL_DestroyTexture(e.picture.texture);
  e.picture = {};
}

void TextPainter::DropAll() {
  for (auto& [key, e] : entries_) Release(e);
  entries_.clear();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
}

// Each sweep clears the marks that PictureFor sets. A label drawn before this sweep but not before
// the next one loses its entry at the next one.
void TextPainter::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.used) {
      Release(it->second);
      it = entries_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

TTF_Font* TextPainter::Font(bool bold, int pixelSize, Log& log) {
  int which = bold ? 1 : 0;
  if (!ttfReady_ || fontFailed_[which]) return nullptr;
  auto key = std::make_pair(which, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontFiles_[which].c_str(), pixelSize);
  if (!font) {
    // The failure is marked per face, not per size: after one failed open, sizes of that face not
    // yet open are not tried, and the log is not written again, until SetFontFiles.
    fontFailed_[which] = true;
    log.Write("render: cannot open the font " + fontFiles_[which] + " (" + TTF_GetError() +
              "): text in it is not drawn");
    return nullptr;
  }
  fonts_.emplace(key, font);
  return font;
}

const TextPicture* TextPainter::PictureFor(const Label& label, int pixelSize, Log& log) {
  if (!target_ || label.text.empty() || pixelSize <= 0) return nullptr;
  Entry& e = entries_[label.pictureKey()];
  e.used = true;
  char align = label.alignment.empty() ? 'c' : label.alignment[0];
  bool rich = label.rich();
  // Alpha is fixed at 1 so that fading a rich label does not redraw it. A plain label gets the
  // same default colour every time, so recolouring it does not either.
  Color8 base = rich ? ToColor8({label.color.r, label.color.g, label.color.b, 1}) : Color8{};
  bool same = e.picture.texture && e.pixelSize == pixelSize && e.bold == label.bold && e.rich == rich &&
              e.align == align && e.baseColor == base && e.text == label.text;
  if (!same) {
    e.text = label.text;
    e.pixelSize = pixelSize;
    e.bold = label.bold;
    e.rich = rich;
    e.align = align;
    e.baseColor = base;
    Rasterize(e, log);
  }
  return e.picture.texture ? &e.picture : nullptr;
}

void TextPainter::Rasterize(Entry& e, Log& log) {
  Release(e);
  ++rasterizations_;
  // The label's own face sets the line spacing for the whole picture and stands in for a run whose
  // face cannot be opened.
  TTF_Font* lineFont = Font(e.bold, e.pixelSize, log);
  if (!lineFont) return;
  SplitTextRuns(e.text, e.rich, e.bold, runs_);
  pieces_.clear();
  lineWidths_.assign(1, 0);
  int line = 0;
  for (const TextRun& run : runs_) {
    TTF_Font* font = Font(run.bold, e.pixelSize, log);
    if (!font) font = lineFont;
    SDL_Color color{255, 255, 255, 255};
    if (e.rich) {
      Color8 c = run.colored ? ToColor8(run.color) : e.baseColor;
      color = {c.r, c.g, c.b, c.a};
    }
    std::string_view rest = run.text;
    while (true) {
      size_t nl = rest.find('\n');
      std::string_view part = rest.substr(0, nl);
      if (!part.empty()) {
        // SDL_ttf needs a terminated string, and a view into the middle of the text has no
        // terminator.
        scratch_.assign(part.data(), part.size());
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, scratch_.c_str(), color)) {
          pieces_.push_back({s, line, lineWidths_[static_cast<size_t>(line)]});
          lineWidths_[static_cast<size_t>(line)] += s->w;
        }
      }
      if (nl == std::string_view::npos) break;
      rest.remove_prefix(nl + 1);
      ++line;
      lineWidths_.push_back(0);
    }
  }
  int width = *std::max_element(lineWidths_.begin(), lineWidths_.end());
  int skip = TTF_FontLineSkip(lineFont);
  int height = skip * (line + 1);
  if (width > 0 && height > 0) {
    if (SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
      SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 0));
      for (const Piece& p : pieces_) {
        int lw = lineWidths_[static_cast<size_t>(p.line)];
        // With a sheet 100 wide, a line of 60 starts at 40 for 'r', 0 for 'l' and 20 for any other
        // letter.
        int offset = e.align == 'r' ? width - lw : e.align == 'l' ? 0 : (width - lw) / 2;
        SDL_Rect at{offset + p.x, p.line * skip, p.surface->w, p.surface->h};
        // Copies the glyphs' alpha as it is. Blending them onto the clear sheet would darken their
        // soft edges.
        SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(p.surface, nullptr, sheet, &at);
      }
      e.picture.texture = SDL_CreateTextureFromSurface(target_, sheet);
      if (e.picture.texture) SDL_SetTextureBlendMode(e.picture.texture, SDL_BLENDMODE_BLEND);
      e.picture.width = width;
      e.picture.height = height;
      e.picture.tintable = !e.rich;
      SDL_FreeSurface(sheet);
    }
  }
  // The pieces are owned here and freed even when no sheet could be made.
  for (const Piece& p : pieces_) SDL_FreeSurface(p.surface);
  pieces_.clear();
}

}  // namespace ql
