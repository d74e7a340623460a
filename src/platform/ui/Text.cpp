/*
 * Turns a label's string into runs of text that share one colour and boldness. runs() asks
 * revision() whether a tracked field or the language has changed; if so, it takes ShownText() and,
 * for rich text, sends it through ParseRichText(), which relies on ScanTag() and ParseColor().
 * PlainText() puts the English text through the same parser. The caches are mutable, so even these
 * const reads can write to the object.
 */
#include "platform/ui/Text.h"

#include <cctype>
#include <optional>

#include "platform/i18n/Catalog.h"

namespace eng {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char holding a UTF-8 byte can have,
    // hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes the value with or without matching quotes. Each hex pair becomes one channel: "#FF8000"
// gives 255/255 = 1, 128/255 = about 0.5 and 0, with alpha left at 1. The length check keeps hex[i
// + 1] in range.
std::optional<Color> ParseColor(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
      const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
  }
  static constexpr std::pair<std::string_view, unsigned> kNamed[] = {
      {"red", 0xFF0000},    {"green", 0x008000}, {"blue", 0x0000FF},   {"yellow", 0xFFFF00}, {"white", 0xFFFFFF},
      {"black", 0x000000},  {"orange", 0xFFA500}, {"grey", 0x808080},  {"gray", 0x808080},
  };
  for (const auto& [name, rgb] : kNamed) {
    if (EqualsIgnoreCase(value, name)) return Color::Hex(rgb);
  }
  return std::nullopt;
}

enum class TagKind { OpenBold, CloseBold, OpenColor, CloseColor };

struct Tag {
  TagKind kind;
  Color color;
  size_t length;
};

// What the text at '<' is: one of our tags, plain text (nullopt in tag), or broken markup.
struct TagScan {
  std::optional<Tag> tag;
  bool broken = false;
};

TagScan ScanTag(std::string_view rest) {
  if (StartsWithIgnoreCase(rest, "<b>")) return {Tag{TagKind::OpenBold, {}, 3}};
  if (StartsWithIgnoreCase(rest, "</b>")) return {Tag{TagKind::CloseBold, {}, 4}};
  if (StartsWithIgnoreCase(rest, "</color>")) return {Tag{TagKind::CloseColor, {}, 8}};
  if (StartsWithIgnoreCase(rest, "<color=")) {
    // For "<color=red>" close is 10, so the value is the 3 characters from 7 and the tag is 11
    // long. A missing '>' or unknown colour is broken markup, not plain text, and spoils the whole
    // string.
    const size_t close = rest.find('>');
    if (close == std::string_view::npos) return {std::nullopt, true};
    const auto color = ParseColor(rest.substr(7, close - 7));
    if (!color) return {std::nullopt, true};
    return {Tag{TagKind::OpenColor, *color, close + 1}};
  }
  return {};
}

struct Style {
  Color color;
  bool bold = false;
};

// Merging means "a<b></b>b" ends as the single run "ab": the empty bold span adds nothing and the
// style is back to the first one.
void Append(std::vector<TextRun>& runs, const Style& style, std::string_view text) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold) {
    runs.back().text += text;
    return;
  }
  runs.push_back({std::string(text), style.color, style.bold});
}

}  // namespace

int HorizontalOf(TextAlign align) {
  switch (align) {
    case TextAlign::TopLeft:
    case TextAlign::Left:
    case TextAlign::BottomLeft:
      return -1;
    case TextAlign::TopRight:
    case TextAlign::Right:
    case TextAlign::BottomRight:
      return 1;
    // Top, Center and Bottom land here, and so do their aliases, which share the same enum values.
    default:
      return 0;
  }
}

int VerticalOf(TextAlign align) {
  switch (align) {
    case TextAlign::TopLeft:
    case TextAlign::Top:
    case TextAlign::TopRight:
      return 1;
    case TextAlign::BottomLeft:
    case TextAlign::Bottom:
    case TextAlign::BottomRight:
      return -1;
    default:
      return 0;
  }
}

// Walks the source once, flushing the text before each tag in the style that held there. An
// opening tag pushes the current style and a closing tag restores it, so "a<b>b</b>c" yields plain
// "a", bold "b", plain "c".
std::vector<TextRun> Text::ParseRichText(std::string_view source, Color base) {
  std::vector<TextRun> runs;
  std::vector<std::pair<TagKind, Style>> open;  // each open span and the style it replaced
  Style style{base, false};
  bool broken = false;
  size_t plainFrom = 0;
  size_t i = 0;
  while (i < source.size() && !broken) {
    if (source[i] != '<') {
      ++i;
      continue;
    }
    const TagScan scan = ScanTag(source.substr(i));
    if (scan.broken) {
      broken = true;
      break;
    }
    if (!scan.tag) {
      // plainFrom stays put, so this '<' goes out with the plain text around it.
      ++i;
      continue;
    }
    Append(runs, style, source.substr(plainFrom, i - plainFrom));
    const Tag& tag = *scan.tag;
    switch (tag.kind) {
      case TagKind::OpenBold:
        open.push_back({TagKind::OpenBold, style});
        style.bold = true;
        break;
      case TagKind::OpenColor:
        open.push_back({TagKind::OpenColor, style});
        // Multiplies by the base alpha, not the enclosing span's, so nested colours do not fade
        // twice.
        style.color = tag.color.WithAlpha(tag.color.a * base.a);
        break;
      case TagKind::CloseBold:
      case TagKind::CloseColor: {
        const TagKind opener = tag.kind == TagKind::CloseBold ? TagKind::OpenBold : TagKind::OpenColor;
        if (open.empty() || open.back().first != opener) {
          broken = true;
          // This leaves only the switch; the loop itself ends on its test of broken.
          break;
        }
        style = open.back().second;
        open.pop_back();
        break;
      }
    }
    i += tag.length;
    plainFrom = i;
  }
  // A span still open at the end counts as broken too, and the runs gathered so far are dropped.
  if (broken || !open.empty()) {
    if (source.empty()) return {};
    return {TextRun{std::string(source), base, false}};
  }
  Append(runs, style, source.substr(plainFrom));
  return runs;
}

uint64_t Text::revision() const {
  Snapshot now{text, fontSize, color, bold, alignment, wrap, richText, i18n::LanguageGeneration()};
  // seen_ starts with fontSize -1, so a label of ordinary size reaches revision 1 on the first
  // call. That differs from the initial runsRevision_ of 0 and makes runs() build its list.
  if (!(now == seen_)) {
    seen_ = std::move(now);
    ++revision_;
  }
  return revision_;
}

const std::vector<TextRun>& Text::runs() const {
  const uint64_t current = revision();
  if (runsRevision_ != current) {
    runsRevision_ = current;
    const std::string shown = ShownText();
    if (richText) {
      runs_ = ParseRichText(shown, color);
    } else if (shown.empty()) {
      runs_.clear();
    } else {
      runs_ = {TextRun{shown, color, false}};
    }
    // Done after parsing, so a closing </b> cannot turn a bold label plain.
    if (bold) {
      for (TextRun& r : runs_) r.bold = true;
    }
  }
  return runs_;
}

std::string Text::ShownText() const {
  // text is public and may be assigned directly; the entry counts only while its English still
  // matches, otherwise the catalog is asked.
  if (entry_ && entry_->English() == text) return entry_->Shown();
  return i18n::Lookup(text);
}

std::string Text::PlainText() const {
  if (!richText) return text;
  std::string plain;
  for (const TextRun& r : ParseRichText(text, color)) plain += r.text;
  return plain;
}

}  // namespace eng
