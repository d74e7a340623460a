#include "platform/sdl/LabelPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/i18n/Catalog.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextAnalysis.h"
#include "platform/sdl/TextSegments.h"

namespace eng {
namespace {

struct Line {
  std::vector<Piece> pieces;  // in reading order
  int width = 0;
};

// No label shows more than this: a screen of body text is about two thousand characters, and a
// longer text is cut before any of it is measured.
constexpr size_t kMaxLabelBytes = 16 * 1024;
constexpr const char* kEllipsis = "...";
constexpr int kMaxSide = LabelPainter::kMaxSurfaceSide;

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

// Ends the line in "..." to show that text was left out, cutting its last pieces to make room.
void EndWithEllipsis(Line& line, Shaper& shaper, size_t lastRun, uint8_t paragraphLevel) {
  Piece ellipsis{kEllipsis, line.pieces.empty() ? lastRun : line.pieces.back().run, Face::Main, paragraphLevel, "", 0};
  ellipsis.width = shaper.Width(ellipsis);
  while (!line.pieces.empty() && line.width + ellipsis.width > kMaxSide) {
    Piece& piece = line.pieces.back();
    const int x = line.width - piece.width;
    const int room = kMaxSide - ellipsis.width - x;
    if (room > 0) {
      piece.text = FitPrefix(shaper, piece, room);
      piece.width = shaper.Width(piece);
      line.width = x + piece.width;
      break;
    }
    line.width = x;
    line.pieces.pop_back();
  }
  line.width += ellipsis.width;
  line.pieces.push_back(std::move(ellipsis));
}

// Lines, as many as fit; pieces past the surface's width are cut or left out (cut is then set).
// maxWidth > 0 wraps at it.
std::vector<Line> LayLines(std::vector<Segment> segments, Shaper& shaper, float maxWidth, size_t maxLines, bool& cut) {
  std::vector<Line> lines(1);
  std::vector<Piece> spaces;  // after the line's last segment, drawn only if another follows
  int spaceWidth = 0;
  for (Segment& segment : segments) {
    Line* line = &lines.back();
    const bool overflows =
        maxWidth > 0 && !line->pieces.empty() && !segment.word.empty() && line->width + spaceWidth + segment.width > maxWidth;
    const size_t breaks = static_cast<size_t>(std::max(segment.newlinesBefore, overflows ? 1 : 0));
    if (lines.size() + breaks > maxLines) {
      cut = true;
      break;
    }
    for (size_t b = 0; b < breaks; ++b) lines.emplace_back();
    line = &lines.back();
    if (!line->pieces.empty() && !segment.word.empty()) {
      for (Piece& space : spaces) line->pieces.push_back(std::move(space));
      line->width += spaceWidth;
    }
    if (breaks > 0 || !segment.word.empty()) {
      spaces.clear();
      spaceWidth = 0;
    }
    for (Piece& piece : segment.word) {
      if (line->width >= kMaxSide) {
        cut = true;
        break;
      }
      if (line->width + piece.width > kMaxSide) {
        piece.text = FitPrefix(shaper, piece, kMaxSide - line->width);
        piece.width = shaper.Width(piece);
        cut = true;
      }
      line->width += piece.width;
      line->pieces.push_back(std::move(piece));
    }
    for (Piece& space : segment.space) spaces.push_back(std::move(space));
    spaceWidth += segment.spaceWidth;
  }
  return lines;
}

// The first and past-the-last rows of a glyph surface that hold ink ({0, 0} for none).
std::pair<int, int> InkRows(SDL_Surface* glyphs) {
  if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) return {0, glyphs->h};
  auto inked = [&](int row) {
    const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) +
                                                    static_cast<std::ptrdiff_t>(row) * glyphs->pitch);
    return std::any_of(p, p + glyphs->w, [](Uint32 v) { return (v >> 24) != 0; });
  };
  int first = 0, last = glyphs->h;
  while (first < last && !inked(first)) ++first;
  while (last > first && !inked(last - 1)) --last;
  return {first, last};
}

// The lines' glyphs in their runs' colours, each line's pieces in visual order and the line placed
// as horizontal says (0 left, 1 centre, 2 right), on a new surface just big enough. Every face sits
// on the main face's baseline and line spacing, so a fallback's taller metrics do not spread lines;
// where its letters reach past the lines (an Arabic descender), the surface grows to hold them.
SDL_Surface* PaintLines(const std::vector<Line>& lines, const std::vector<LabelRun>& runs, Shaper& shaper,
                        int lineSkip, int horizontal) {
  struct Placed {
    SDL_Surface* glyphs;
    int x, y;
  };
  const int ascent = TTF_FontAscent(shaper.regular());
  int width = 1;
  for (const Line& line : lines) width = std::min(kMaxSide, std::max(width, line.width));
  std::vector<Placed> placed;
  int top = 0, bottom = std::max(1, lineSkip * static_cast<int>(lines.size()));
  for (size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    int x = horizontal == 0 ? 0 : horizontal == 2 ? width - line.width : (width - line.width) / 2;
    std::vector<uint8_t> levels;
    for (const Piece& piece : line.pieces) levels.push_back(piece.level);
    for (size_t index : text::VisualOrder(levels)) {
      const Piece& piece = line.pieces[index];
      const LabelRun& run = runs[piece.run];
      const SDL_Color color{Channel(run.color.r), Channel(run.color.g), Channel(run.color.b), Channel(run.color.a)};
      if (SDL_Surface* glyphs = shaper.Render(piece, color)) {
        const int y = static_cast<int>(l) * lineSkip + (ascent - TTF_FontAscent(shaper.FontOf(piece)));
        const auto [first, last] = InkRows(glyphs);
        if (first < last) {
          top = std::min(top, y + first);
          bottom = std::max(bottom, y + last);
        }
        placed.push_back({glyphs, x, y});
      }
      x += piece.width;
    }
  }
  const int height = std::min(kMaxSide, bottom - top);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface) {
    SDL_FillRect(surface, nullptr, 0);
    SDL_LockSurface(surface);
    for (const Placed& p : placed) Merge(p.glyphs, surface, p.x, p.y - top);
    SDL_UnlockSurface(surface);
  }
  for (const Placed& p : placed) SDL_FreeSurface(p.glyphs);
  return surface;
}

// A text laid out at one pixel size.
struct Layout {
  std::unique_ptr<Shaper> shaper;
  int pixelSize = 0;
  int lineSkip = 1;
  std::vector<Line> lines;
  bool cut = false;  // some of the text is left out
  int missingGlyphs = 0;
  int width = 0, height = 0;
};

// The language the text is read in, asked once per label.
struct Reading {
  std::string language;
  bool rightToLeft = false;
};

// limitLines keeps to the lines the box's height holds (a line that half fits counts); without it
// only the surface's limit holds.
std::optional<Layout> LayOut(FontLibrary& fonts, const std::vector<LabelRun>& runs, const LabelStyle& style,
                             const Reading& reading, int pixelSize, bool limitLines) {
  Layout layout;
  layout.pixelSize = pixelSize;
  layout.shaper = std::make_unique<Shaper>(fonts, runs, pixelSize);
  if (!layout.shaper->regular()) return std::nullopt;
  layout.lineSkip = std::max(1, TTF_FontLineSkip(layout.shaper->regular()));
  const int heightLimit =
      limitLines && style.maxHeight > 0 ? std::clamp(static_cast<int>(style.maxHeight), 1, kMaxSide) : kMaxSide;
  const size_t maxLines = static_cast<size_t>(std::max(1, (heightLimit + layout.lineSkip / 2) / layout.lineSkip));

  Segments split = SplitSegments(runs, *layout.shaper, reading.language, reading.rightToLeft, kMaxLabelBytes, kMaxSide);
  if (split.segments.empty()) return std::nullopt;
  layout.cut = split.cut;
  layout.missingGlyphs = split.missingGlyphs;
  const float wrapWidth = style.wrap && style.maxWidth > 0 ? style.maxWidth : 0;
  layout.lines = LayLines(std::move(split.segments), *layout.shaper, wrapWidth, maxLines, layout.cut);
  if (layout.cut) {
    EndWithEllipsis(layout.lines.back(), *layout.shaper, runs.empty() ? 0 : runs.size() - 1, split.paragraphLevel);
  }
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
  const Reading reading{i18n::CurrentLanguage(), i18n::RightToLeft()};
  const int floor = std::min(style.minPixelSize, style.pixelSize);
  if (floor <= 0) return LayOut(fonts, runs, style, reading, style.pixelSize, true);
  std::optional<Layout> best = LayOut(fonts, runs, style, reading, style.pixelSize, false);
  if (!best || FitsBox(*best, style)) return best;
  // The largest size that fits, by halving: each size tried opens a font, so few are.
  int tooBig = style.pixelSize, low = floor;
  best.reset();
  while (tooBig - low > 1) {
    const int size = (tooBig + low) / 2;
    std::optional<Layout> layout = LayOut(fonts, runs, style, reading, size, false);
    if (!layout) return layout;
    if (FitsBox(*layout, style)) {
      low = size;
      best = std::move(layout);
    } else {
      tooBig = size;
    }
  }
  return best ? std::move(best) : LayOut(fonts, runs, style, reading, floor, false);
}

}  // namespace

SDL_Surface* LabelPainter::Paint(const std::vector<LabelRun>& runs, const LabelStyle& style) {
  const std::optional<Layout> layout = Choose(*fonts_, runs, style);
  if (!layout) return nullptr;
  return PaintLines(layout->lines, runs, *layout->shaper, layout->lineSkip, style.horizontal);
}

std::optional<LabelPainter::Fit> LabelPainter::Measure(const std::vector<LabelRun>& runs, const LabelStyle& style) {
  const std::optional<Layout> layout = Choose(*fonts_, runs, style);
  if (!layout) return std::nullopt;
  return Fit{layout->pixelSize, std::max(1, layout->width), std::max(1, layout->height), FitsBox(*layout, style),
             layout->missingGlyphs};
}

int DrawnHorizontal(int horizontal) { return horizontal < 0 && i18n::RightToLeft() ? 1 : horizontal; }

}  // namespace eng
