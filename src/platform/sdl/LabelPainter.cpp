#include "platform/sdl/LabelPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>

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

// No label shows more than this: a screen of body text is about two thousand characters, and a
// longer text is cut before any of it is measured.
constexpr size_t kMaxLabelBytes = 16 * 1024;
constexpr const char* kEllipsis = "...";

int TextWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where to cut text at most `bytes` long without splitting a character.
size_t CutPoint(const std::string& text, size_t bytes) {
  if (bytes >= text.size()) return text.size();
  while (bytes > 0 && Continuation(text[bytes])) --bytes;
  return bytes;
}

// The longest start of text, cut between characters, that is at most width pixels wide.
std::string FitPrefix(TTF_Font* font, const std::string& text, int width) {
  size_t fits = 0, tooLong = text.size() + 1;
  while (tooLong - fits > 1) {
    const size_t mid = CutPoint(text, (fits + tooLong) / 2);
    if (mid <= fits) break;
    if (TextWidth(font, text.substr(0, mid)) <= width) {
      fits = mid;
    } else {
      tooLong = mid;
    }
  }
  return text.substr(0, fits);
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
    // Offsets in 64 bits: rows times pitch passes 2^31 long before memory runs out.
    const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                    static_cast<std::ptrdiff_t>(row) * src->pitch);
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(into->pixels) + static_cast<std::ptrdiff_t>(ty) * into->pitch);
    for (int col = 0; col < src->w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= into->w) continue;
      if ((s[col] >> 24) > (d[tx] >> 24)) d[tx] = s[col];
    }
  }
  SDL_UnlockSurface(src);
  if (src != glyphs) SDL_FreeSurface(src);
}

// Ends the line in "..." to show that text was left out, cutting its last piece to make room.
void EndWithEllipsis(Line& line, const std::vector<TTF_Font*>& runFonts, size_t lastRun) {
  const size_t run = line.pieces.empty() ? lastRun : line.pieces.back().first.run;
  TTF_Font* font = runFonts[run];
  const int dots = TextWidth(font, kEllipsis);
  while (!line.pieces.empty() && line.width + dots > LabelPainter::kMaxSurfaceSide) {
    auto& [piece, x] = line.pieces.back();
    const int room = LabelPainter::kMaxSurfaceSide - dots - x;
    if (room > 0) {
      piece.text = FitPrefix(runFonts[piece.run], piece.text, room);
      piece.width = TextWidth(runFonts[piece.run], piece.text);
      line.width = x + piece.width;
      break;
    }
    line.width = x;
    line.pieces.pop_back();
  }
  Piece ellipsis{kEllipsis, run, dots};
  line.pieces.emplace_back(std::move(ellipsis), line.width);
  line.width += dots;
}

// Words, with the spaces and line breaks between them; cut is set when text is left out (past the
// byte budget, or a word wider than the surface).
std::vector<Word> SplitWords(const std::vector<LabelRun>& runs, const std::vector<TTF_Font*>& runFonts, bool& cut) {
  std::vector<Word> words;
  Word current;
  auto flush = [&] {
    if (!current.pieces.empty()) words.push_back(std::move(current));
    current = Word{};
  };
  size_t budget = kMaxLabelBytes;
  for (size_t r = 0; r < runs.size() && !cut; ++r) {
    std::string text = runs[r].text;
    if (text.size() > budget) {
      text.resize(CutPoint(text, budget));
      cut = true;
    }
    budget -= text.size();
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
      if (piece.width > LabelPainter::kMaxSurfaceSide) {
        piece.text = FitPrefix(runFonts[r], piece.text, LabelPainter::kMaxSurfaceSide);
        piece.width = TextWidth(runFonts[r], piece.text);
        cut = true;
      }
      current.width += piece.width;
      current.pieces.push_back(std::move(piece));
      i = end;
    }
  }
  flush();
  return words;
}

// Lines, as many as fit; pieces past the surface's width are cut or left out (cut is then set).
// maxWidth > 0 wraps at it.
std::vector<Line> LayLines(std::vector<Word> words, const std::vector<TTF_Font*>& runFonts, float maxWidth,
                           size_t maxLines, bool& cut) {
  constexpr int kMaxSide = LabelPainter::kMaxSurfaceSide;
  std::vector<Line> lines(1);
  for (Word& word : words) {
    Line* line = &lines.back();
    const bool overflows =
        maxWidth > 0 && !line->pieces.empty() && line->width + word.spaceBefore + word.width > maxWidth;
    const size_t breaks = static_cast<size_t>(std::max(word.newlinesBefore, overflows ? 1 : 0));
    if (lines.size() + breaks > maxLines) {
      cut = true;
      break;
    }
    for (size_t b = 0; b < breaks; ++b) lines.emplace_back();
    line = &lines.back();
    int x = line->width + (line->pieces.empty() ? 0 : word.spaceBefore);
    for (Piece& piece : word.pieces) {
      if (x >= kMaxSide) {
        cut = true;
        break;
      }
      if (x + piece.width > kMaxSide) {
        piece.text = FitPrefix(runFonts[piece.run], piece.text, kMaxSide - x);
        piece.width = TextWidth(runFonts[piece.run], piece.text);
        cut = true;
      }
      const int width = piece.width;
      line->pieces.emplace_back(std::move(piece), x);
      x += width;
    }
    line->width = x;
  }
  return lines;
}

// The lines' glyphs in their runs' colours, each line placed as horizontal says (0 left, 1 centre,
// 2 right), on a new surface just big enough.
SDL_Surface* PaintLines(const std::vector<Line>& lines, const std::vector<LabelRun>& runs,
                        const std::vector<TTF_Font*>& runFonts, TTF_Font* regular, int lineSkip, int horizontal) {
  const int ascent = TTF_FontAscent(regular);
  int width = 1;
  for (const Line& line : lines) width = std::min(LabelPainter::kMaxSurfaceSide, std::max(width, line.width));
  const int height = std::max(1, lineSkip * static_cast<int>(lines.size()));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, 0);

  SDL_LockSurface(surface);
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const int offset = horizontal == 0 ? 0 : horizontal == 2 ? width - line.width : (width - line.width) / 2;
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

// A text laid out at one pixel size.
struct Layout {
  std::vector<TTF_Font*> runFonts;
  TTF_Font* regular = nullptr;
  int pixelSize = 0;
  int lineSkip = 1;
  std::vector<Line> lines;
  bool cut = false;  // some of the text is left out
  int width = 0, height = 0;
};

// limitLines keeps to the lines the box's height holds (a line that half fits counts); without it
// only the surface's limit holds.
std::optional<Layout> LayOut(FontLibrary& fonts, const std::vector<LabelRun>& runs, const LabelStyle& style,
                             int pixelSize, bool limitLines) {
  Layout layout;
  layout.pixelSize = pixelSize;
  layout.regular = fonts.Get(false, pixelSize);
  for (const LabelRun& run : runs) {
    TTF_Font* font = fonts.Get(run.bold, pixelSize);
    layout.runFonts.push_back(font ? font : layout.regular);
  }
  if (!layout.regular || std::find(layout.runFonts.begin(), layout.runFonts.end(), nullptr) != layout.runFonts.end()) {
    return std::nullopt;
  }
  constexpr int kMaxSide = LabelPainter::kMaxSurfaceSide;
  layout.lineSkip = std::max(1, TTF_FontLineSkip(layout.regular));
  const int heightLimit =
      limitLines && style.maxHeight > 0 ? std::clamp(static_cast<int>(style.maxHeight), 1, kMaxSide) : kMaxSide;
  const size_t maxLines = static_cast<size_t>(std::max(1, (heightLimit + layout.lineSkip / 2) / layout.lineSkip));

  std::vector<Word> words = SplitWords(runs, layout.runFonts, layout.cut);
  if (words.empty()) return std::nullopt;
  const float wrapWidth = style.wrap && style.maxWidth > 0 ? style.maxWidth : 0;
  layout.lines = LayLines(std::move(words), layout.runFonts, wrapWidth, maxLines, layout.cut);
  if (layout.cut) EndWithEllipsis(layout.lines.back(), layout.runFonts, runs.empty() ? 0 : runs.size() - 1);
  for (const Line& line : layout.lines) layout.width = std::min(kMaxSide, std::max(layout.width, line.width));
  layout.height = layout.lineSkip * static_cast<int>(layout.lines.size());
  return layout;
}

bool FitsBox(const Layout& layout, const LabelStyle& style) {
  if (layout.cut) return false;
  // A line that does not wrap must fit the box's width as well, or it spills past the box.
  if (style.maxWidth > 0 && layout.width > style.maxWidth) return false;
  return style.maxHeight <= 0 || layout.height <= style.maxHeight;
}

// The layout to draw: at the style's size; when it shrinks, the largest size down to the floor
// that fits, or the floor wrapped on past the box.
std::optional<Layout> Choose(FontLibrary& fonts, const std::vector<LabelRun>& runs, const LabelStyle& style) {
  const int floor = std::min(style.minPixelSize, style.pixelSize);
  if (floor <= 0) return LayOut(fonts, runs, style, style.pixelSize, true);
  std::optional<Layout> best = LayOut(fonts, runs, style, style.pixelSize, false);
  if (!best || FitsBox(*best, style)) return best;
  // The largest size that fits, by halving: each size tried opens a font, so few are.
  int tooBig = style.pixelSize, low = floor;
  best.reset();
  while (tooBig - low > 1) {
    const int size = (tooBig + low) / 2;
    std::optional<Layout> layout = LayOut(fonts, runs, style, size, false);
    if (!layout) return layout;
    if (FitsBox(*layout, style)) {
      low = size;
      best = std::move(layout);
    } else {
      tooBig = size;
    }
  }
  return best ? best : LayOut(fonts, runs, style, floor, false);
}

}  // namespace

SDL_Surface* LabelPainter::Paint(const std::vector<LabelRun>& runs, const LabelStyle& style) {
  const std::optional<Layout> layout = Choose(*fonts_, runs, style);
  if (!layout) return nullptr;
  return PaintLines(layout->lines, runs, layout->runFonts, layout->regular, layout->lineSkip, style.horizontal);
}

std::optional<LabelPainter::Fit> LabelPainter::Measure(const std::vector<LabelRun>& runs, const LabelStyle& style) {
  const std::optional<Layout> layout = Choose(*fonts_, runs, style);
  if (!layout) return std::nullopt;
  return Fit{layout->pixelSize, std::max(1, layout->width), std::max(1, layout->height), FitsBox(*layout, style)};
}

}  // namespace eng
