#include "platform/sdl/LabelPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/FontLibrary.h"

namespace eng {
namespace {

struct Piece {
  std::string text;
  size_t run = 0;
  int width = 0;
};

// A word may change colour half-way ("<b>fake</b>news"), so it is a list of pieces.
struct Word {
  std::vector<Piece> pieces;
  int width = 0;
  int spaceBefore = 0;  // width of the spaces between this word and the one before it
  int newlinesBefore = 0;
};

struct Line {
  std::vector<std::pair<Piece, int>> pieces;  // piece and its x
  int width = 0;
};

int TextWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Copies a glyph surface in, keeping the stronger alpha where neighbouring pieces overlap, so
// edges stay the text's colour rather than fading through black.
void Merge(SDL_Surface* glyphs, SDL_Surface* into, int x, int y) {
  SDL_Surface* src = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? glyphs
                         : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!src) return;
  SDL_LockSurface(src);
  for (int row = 0; row < src->h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= into->h) continue;
    const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + row * src->pitch);
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(into->pixels) + ty * into->pitch);
    for (int col = 0; col < src->w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= into->w) continue;
      if ((s[col] >> 24) > (d[tx] >> 24)) d[tx] = s[col];
    }
  }
  SDL_UnlockSurface(src);
  if (src != glyphs) SDL_FreeSurface(src);
}

}  // namespace

SDL_Surface* LabelPainter::Paint(const std::vector<LabelRun>& runs, const LabelStyle& style) {
  std::vector<TTF_Font*> runFonts;
  TTF_Font* regular = fonts_->Get(false, style.pixelSize);
  for (const LabelRun& run : runs) {
    TTF_Font* font = fonts_->Get(run.bold, style.pixelSize);
    runFonts.push_back(font ? font : regular);
  }
  if (!regular || std::find(runFonts.begin(), runFonts.end(), nullptr) != runFonts.end()) return nullptr;

  // Words, with the spaces and line breaks between them.
  std::vector<Word> words;
  Word current;
  auto flush = [&] {
    if (!current.pieces.empty()) words.push_back(std::move(current));
    current = Word{};
  };
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& text = runs[r].text;
    size_t i = 0;
    while (i < text.size()) {
      if (text[i] == ' ' || text[i] == '\n') {
        flush();
        if (text[i] == '\n') ++current.newlinesBefore;
        else current.spaceBefore += TextWidth(runFonts[r], " ");
        ++i;
        continue;
      }
      const size_t end = std::min(text.find_first_of(" \n", i), text.size());
      Piece piece{text.substr(i, end - i), r, 0};
      piece.width = TextWidth(runFonts[r], piece.text);
      current.width += piece.width;
      current.pieces.push_back(std::move(piece));
      i = end;
    }
  }
  flush();
  if (words.empty()) return nullptr;

  // Lines.
  const bool wrap = style.wrap && style.maxWidth > 0;
  std::vector<Line> lines(1);
  for (Word& word : words) {
    Line* line = &lines.back();
    const bool overflows = wrap && !line->pieces.empty() && line->width + word.spaceBefore + word.width > style.maxWidth;
    const int breaks = std::max(word.newlinesBefore, overflows ? 1 : 0);
    for (int b = 0; b < breaks; ++b) lines.emplace_back();
    line = &lines.back();
    int x = line->width + (line->pieces.empty() ? 0 : word.spaceBefore);
    for (Piece& piece : word.pieces) {
      const int width = piece.width;
      line->pieces.emplace_back(std::move(piece), x);
      x += width;
    }
    line->width = x;
  }

  int width = 1;
  for (const Line& line : lines) width = std::max(width, line.width);
  const int lineSkip = TTF_FontLineSkip(regular);
  const int ascent = TTF_FontAscent(regular);
  const int height = std::max(1, lineSkip * static_cast<int>(lines.size()));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, 0);

  SDL_LockSurface(surface);
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const int offset = style.horizontal == 0 ? 0 : style.horizontal == 2 ? width - line.width : (width - line.width) / 2;
    for (const auto& [piece, x] : line.pieces) {
      const LabelRun& run = runs[piece.run];
      TTF_Font* font = runFonts[piece.run];
      const SDL_Color color{Channel(run.color.r), Channel(run.color.g), Channel(run.color.b), Channel(run.color.a)};
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), color);
      if (!glyphs) continue;
      const int y = static_cast<int>(l) * lineSkip + (ascent - TTF_FontAscent(font));
      Merge(glyphs, surface, offset + x, y);
      SDL_FreeSurface(glyphs);
    }
  }
  SDL_UnlockSurface(surface);
  return surface;
}

}  // namespace eng
