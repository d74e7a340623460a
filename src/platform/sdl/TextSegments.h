#pragma once
// A label's coloured runs cut into what its lines are made of: segments, each the text between two
// places a line may break, made of pieces that are each one run, one face, one direction level and
// one script, so that HarfBuzz shapes each piece whole (an Arabic word joins, a Hindi syllable
// stacks) and the pieces of a line can be put in visual order.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/FontLibrary.h"

struct SDL_Surface;
struct SDL_Color;

namespace eng {

struct LabelRun;

struct Piece {
  std::string text;
  size_t run = 0;
  Face face = Face::Main;
  uint8_t level = 0;   // odd: right to left
  std::string script;  // ISO 15924, for the shaper; "" until a letter of the piece names one
  int width = 0;
};

struct Segment {
  std::vector<Piece> word;
  std::vector<Piece> space;  // the spaces after it: left out where the line breaks
  int width = 0, spaceWidth = 0;
  int newlinesBefore = 0;
};

// The faces at one pixel size, each piece shaped in its direction and script.
class Shaper {
 public:
  Shaper(FontLibrary& fonts, const std::vector<LabelRun>& runs, int pixelSize);
  // The main face's regular weight; nullptr when it is missing (nothing can be drawn).
  TTF_Font* regular() const { return regular_; }
  TTF_Font* FontOf(const Piece& piece);
  int Width(const Piece& piece);
  // A new surface of the piece's glyphs, or nullptr.
  SDL_Surface* Render(const Piece& piece, SDL_Color color);
  // Whether a face has a glyph for c at this size.
  bool Provides(Face face, char32_t c);

 private:
  TTF_Font* Prepared(const Piece& piece);
  FontLibrary* fonts_;
  const std::vector<LabelRun>* runs_;
  int pixelSize_;
  TTF_Font* regular_;
};

struct Segments {
  std::vector<Segment> segments;
  uint8_t paragraphLevel = 0;
  bool cut = false;  // text was left out: past the byte budget, or a word wider than maxSide
  int missingGlyphs = 0;  // characters no face has: drawn as boxes
};

// Splits the runs (cut to maxBytes of text) into segments, breaking lines by the rules of language.
Segments SplitSegments(const std::vector<LabelRun>& runs, Shaper& shaper, const std::string& language,
                       bool rightToLeft, size_t maxBytes, int maxSide);

// The longest start of piece's text, cut between characters, that is at most width pixels wide.
std::string FitPrefix(Shaper& shaper, const Piece& piece, int width);

}  // namespace eng
