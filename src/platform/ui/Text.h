#pragma once
// A text label drawn inside its RectTransform's box.
//
// Rich text: <color=green>...</color>, <color=#rrggbb>...</color> (also #rrggbbaa; named colours red,
// green, blue, yellow, white, black, orange, grey/gray) and <b>...</b>, nested in any order as long as
// each span closes inside its parent. Anything else in angle brackets is plain text ("I <3 news"); a
// string whose tags do not pair up shows whole, as written, in the base colour.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "platform/i18n/Entry.h"

namespace eng {

// Where the lines sit in the box. Left, Center and Right are vertically centred.
enum class TextAlign {
  TopLeft, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight,
  TopCenter = Top, MiddleLeft = Left, Middle = Center, MiddleCenter = Center, MiddleRight = Right,
  BottomCenter = Bottom,
};
// -1 left, 0 centre, 1 right.
int HorizontalOf(TextAlign align);
// 1 top, 0 middle, -1 bottom.
int VerticalOf(TextAlign align);

struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool operator==(const TextRun&) const = default;
};

class Text : public Component {
 public:
  // Dark ink unless told otherwise: it reads on the light cards most labels sit on.
  static constexpr Color kDefaultColor = Color::Hex(0x2B2D42);

  std::string text;
  int fontSize = 48;  // design pixels
  Color color = kDefaultColor;
  bool bold = false;
  TextAlign alignment = TextAlign::Center;
  bool wrap = true;
  bool richText = true;
  bool raycastTarget = false;  // labels let touches through to the control under them
  // Above 0: a text too big for its box is drawn smaller, down to this size, and past it wraps on
  // below the box rather than lose words.
  int minFontSize = 0;
  // Words drawn as part of a picture (a page's print, a plate's letters) keep their size when the
  // player raises the text size; every other label grows with it.
  bool partOfPicture = false;

  // text is English: the catalog's id, shown in the player's language when drawn (a text the
  // catalog lacks, such as a name or a number, shows as it is).
  void SetText(std::string value) {
    text = std::move(value);
    entry_.reset();
  }
  // A text made of an entry and its arguments ("Level %d"); text holds its English.
  void SetText(i18n::Entry value) {
    text = value.English();
    entry_ = std::move(value);
  }
  // What the player sees: text (or the entry it came from) in the current language, with markup.
  std::string ShownText() const;

  // Bumps whenever text, size, colour, bold, alignment, wrap or richText changed since the last call,
  // so the renderer re-renders only then.
  uint64_t revision() const;
  // The runs to draw, in the current language (rich text parsed when richText; bold already folded
  // in); cached by revision.
  const std::vector<TextRun>& runs() const;
  // The English text without markup (what scripts and tests name a label by).
  std::string PlainText() const;

  // Runs of text with their colour and boldness. Inside a colour span the colour's alpha is multiplied
  // by base's, so fading a label fades its spans too. Empty runs are dropped; neighbours that look the
  // same are merged.
  static std::vector<TextRun> ParseRichText(std::string_view source, Color base);

 private:
  struct Snapshot {
    std::string text;
    int fontSize = 0;
    Color color;
    bool bold = false;
    TextAlign alignment = TextAlign::Center;
    bool wrap = false;
    bool richText = false;
    uint64_t language = 0;
    bool operator==(const Snapshot&) const = default;
  };
  mutable Snapshot seen_{"", -1};
  mutable uint64_t revision_ = 0;
  mutable uint64_t runsRevision_ = 0;
  mutable std::vector<TextRun> runs_;
  std::optional<i18n::Entry> entry_;
};

}  // namespace eng
