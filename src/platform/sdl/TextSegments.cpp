/*
 * Joins a label's runs into one text, analyses it, then walks its characters to build measured
 * segments. For each character a face is chosen and the character is appended to the open
 * segment's word or space pieces; a permitted break or a newline flushes the segment, which is
 * when its widths are measured. Shaper is the only route to the fonts, and it sets direction and
 * script on a font before each measurement or rendering, so the widths found here match what
 * Render draws. The face chosen for one character carries over to the next, so characters must be
 * visited in text order.
 */
#include "platform/sdl/TextSegments.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <utility>

#include "platform/core/Utf8.h"
#include "platform/sdl/LabelRun.h"
#include "platform/sdl/TextAnalysis.h"

namespace eng {
namespace {

// Every UTF-8 byte after a character's first has 10 as its top two bits.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where to cut text at most `bytes` long without splitting a character.
size_t CutPoint(const std::string& text, size_t bytes) {
  // This also keeps text[bytes] below inside the string. Cutting "é" (two bytes) at 1 steps back
  // to 0, so the letter is dropped whole.
  if (bytes >= text.size()) return text.size();
  while (bytes > 0 && Continuation(text[bytes])) --bytes;
  return bytes;
}

// The face a script's letters are drawn in first: DejaVu has Arabic letters too, but Noto's are the
// ones made to be read at length.
Face OwnFace(const std::string& script) {
  // Main here also means that the script has no face of its own, and ChooseFace then goes on to
  // its other rules.
  if (script == "Arab") return Face::Arabic;
  if (script == "Deva") return Face::Devanagari;
  if (script == "Hani" || script == "Hira" || script == "Kana" || script == "Bopo" || script == "Hang") return Face::Cjk;
  return Face::Main;
}

// Characters that are never drawn, so no face needs them.
bool Invisible(char32_t c) { return c < 0x20 || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF; }

// The face for c: its script's own, else its neighbour's for a shared character (a space, a digit),
// else the first of the chain that has it. found is false when none has it (it shows as a box).
Face ChooseFace(Shaper& shaper, char32_t c, const std::string& script, Face before, bool& found) {
  found = true;
  if (const Face own = OwnFace(script); own != Face::Main && shaper.Provides(own, c)) return own;
  // Keeping the neighbour's face lets a space between two Arabic words stay in their piece, rather
  // than splitting it in three.
  if (script.empty() && shaper.Provides(before, c)) return before;
  for (Face face : {Face::Main, Face::Arabic, Face::Devanagari, Face::Cjk}) {
    if (shaper.Provides(face, c)) return face;
  }
  found = Invisible(c);
  return Face::Main;
}

// An empty script matches any other, and the first letter that names one settles it for the piece:
// "12" followed by "a" in the same run, face and level becomes one piece with script "Latn".
void Append(std::vector<Piece>& pieces, std::string_view bytes, size_t run, Face face, uint8_t level, const std::string& script) {
  if (!pieces.empty()) {
    Piece& last = pieces.back();
    if (last.run == run && last.face == face && last.level == level &&
        (last.script.empty() || script.empty() || last.script == script)) {
      last.text += bytes;
      if (last.script.empty()) last.script = script;
      return;
    }
  }
  pieces.push_back({std::string(bytes), run, face, level, script, 0});
}

// Measures each piece, cutting one wider than maxSide.
void Measure(Segment& segment, Shaper& shaper, int maxSide, bool& cut) {
  for (auto* list : {&segment.word, &segment.space}) {
    int& total = list == &segment.word ? segment.width : segment.spaceWidth;
    for (Piece& piece : *list) {
      piece.width = shaper.Width(piece);
      if (piece.width > maxSide) {
        piece.text = FitPrefix(shaper, piece, maxSide);
        piece.width = shaper.Width(piece);
        cut = true;
      }
      // Adds the width after any cut, so the segment's total matches the text its pieces still
      // hold.
      total += piece.width;
    }
  }
}

}  // namespace

// Keeps pointers to fonts and runs, so both must outlive the Shaper.
Shaper::Shaper(FontLibrary& fonts, const std::vector<LabelRun>& runs, int pixelSize)
    : fonts_(&fonts), runs_(&runs), pixelSize_(pixelSize), regular_(fonts.Get(false, pixelSize)) {}

TTF_Font* Shaper::FontOf(const Piece& piece) {
  const bool bold = piece.run < runs_->size() && (*runs_)[piece.run].bold;
  // Tries the piece's face in its run's weight, then that face in regular, then the main face in
  // the run's weight. Losing the bold is preferred to losing the face, which was chosen for having
  // the glyphs.
  for (auto [face, weight] : {std::pair{piece.face, bold}, {piece.face, false}, {Face::Main, bold}}) {
    if (TTF_Font* font = fonts_->Get(face, weight, pixelSize_)) return font;
  }
  return regular_;
}

// A TTF_Font keeps its direction and script between calls, and pieces can share a font, so both
// are set anew each time; otherwise a piece could be shaped with the settings of the one before.
TTF_Font* Shaper::Prepared(const Piece& piece) {
  TTF_Font* font = FontOf(piece);
  if (!font) return nullptr;
  TTF_SetFontDirection(font, piece.level % 2 ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, piece.script.empty() ? "Latn" : piece.script.c_str());
  return font;
}

int Shaper::Width(const Piece& piece) {
  TTF_Font* font = Prepared(piece);
  int w = 0, h = 0;
  if (!font || piece.text.empty() || TTF_SizeUTF8(font, piece.text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// The caller owns the surface and frees it.
SDL_Surface* Shaper::Render(const Piece& piece, SDL_Color color) {
  TTF_Font* font = Prepared(piece);
  return font && !piece.text.empty() ? TTF_RenderUTF8_Blended(font, piece.text.c_str(), color) : nullptr;
}

bool Shaper::Provides(Face face, char32_t c) {
  TTF_Font* font = fonts_->Get(face, false, pixelSize_);
  return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c));
}

std::string FitPrefix(Shaper& shaper, const Piece& piece, int width) {
  const std::string& text = piece.text;
  // Bounds of a binary search over byte lengths: fits is a length known to fit, tooLong one that
  // is ruled out. Starting one past the end lets the whole text be tried too.
  size_t fits = 0, tooLong = text.size() + 1;
  Piece part = piece;
  while (tooLong - fits > 1) {
    const size_t mid = CutPoint(text, (fits + tooLong) / 2);
    if (mid <= fits) break;
    part.text = text.substr(0, mid);
    if (shaper.Width(part) <= width) {
      fits = mid;
    } else {
      tooLong = mid;
    }
  }
  return text.substr(0, fits);
}

Segments SplitSegments(const std::vector<LabelRun>& runs, Shaper& shaper, const std::string& language,
                       bool rightToLeft, size_t maxBytes, int maxSide) {
  Segments out;
  std::string text;
  std::vector<size_t> runEnds;  // where each run's text ends in text
  for (size_t r = 0; r < runs.size() && !out.cut; ++r) {
    std::string part = runs[r].text;
    if (text.size() + part.size() > maxBytes) {
      part.resize(CutPoint(part, maxBytes - text.size()));
      out.cut = true;
    }
    text += ToValidUtf8(part);
    // Taken after ToValidUtf8, so these ends are in the same byte offsets as the characters
    // Analyse returns.
    runEnds.push_back(text.size());
  }
  // The runs are analysed as one text, so a word coloured in two parts gets no break at the colour
  // change, and direction is worked out from the full context.
  const text::Analysis analysis = text::Analyse(text, language, rightToLeft);
  out.paragraphLevel = analysis.paragraphLevel;

  Segment segment;
  int newlines = 0;
  // With nothing pending the newline count is kept, so in "a\n\nb" the second newline adds to the
  // first and b's segment gets newlinesBefore = 2. Newlines at the very end have no segment to
  // carry them and are dropped.
  auto flush = [&] {
    if (segment.word.empty() && segment.space.empty()) return;
    segment.newlinesBefore = std::exchange(newlines, 0);
    Measure(segment, shaper, maxSide, out.cut);
    out.segments.push_back(std::move(segment));
    segment = Segment{};
  };
  // Moves forward only, and can pass several ends at once: for runs "ab", "" and "c" the ends are
  // 2, 2 and 3, so the character at byte 2 goes straight to run 2.
  size_t run = 0;
  Face before = Face::Main;
  for (size_t i = 0; i < analysis.characters.size(); ++i) {
    const text::Character& ch = analysis.characters[i];
    while (run + 1 < runEnds.size() && ch.byte >= runEnds[run]) ++run;
    if (ch.value == '\n' || ch.value == '\r') {
      flush();
      // A carriage return ends the segment but is not counted, so "\r\n" is one newline.
      newlines += ch.value == '\n';
      continue;
    }
    const std::string script = text::ScriptOf(ch.value);
    bool found = true;
    before = ChooseFace(shaper, ch.value, script, before, found);
    out.missingGlyphs += !found;
    const bool space = text::IsSpace(ch.value);
    if (!space && !segment.space.empty()) {
      // A space no line may break at ("50 %" in French) stays inside the word.
      segment.word.insert(segment.word.end(), segment.space.begin(), segment.space.end());
      segment.space.clear();
    }
    Append(space ? segment.space : segment.word, std::string_view(text).substr(ch.byte, ch.bytes), run, before,
           analysis.levels[i], script);
    if (analysis.breakAfter[i]) flush();
  }
  // Analyse marks no break after the last character, so the last segment is still open here.
  flush();
  return out;
}

}  // namespace eng
