/*
 * Checks how rich-text markup becomes styled runs, and how a label reports its changes. A table of
 * sources and expected runs pins down the grammar, and seeded random input then checks rules that
 * hold for whatever the parser returns. The last tests work on a Text label, whose revision, runs
 * and plain text must follow its public fields as they are assigned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/Text.h"

namespace eng {
namespace {

constexpr Color kBase = Text::kDefaultColor;
// The named colour green is expected at half intensity, 0x008000, not 0x00FF00.
constexpr Color kGreen = Color::Hex(0x008000);
constexpr Color kRed = Color::Hex(0xFF0000);

struct RichCase {
  // Becomes the test's name through the lambda below, so it must be unique and hold only letters,
  // digits and underscores.
  const char* name;
  const char* source;
  std::vector<TextRun> runs;
};

class RichTextParseTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParseTest, ParsesIntoRuns) {
  EXPECT_EQ(Text::ParseRichText(GetParam().source, kBase), GetParam().runs);
}

// One run in the base style. It cannot serve for an empty source, which must give no runs at all
// rather than one empty run.
std::vector<TextRun> Plain(const char* s) { return {{s, kBase, false}}; }

// Broken markup makes the whole source literal, valid spans included: in "<b>a</b></color>" the
// stray close also keeps the b tags as text. An unknown tag is milder: "<i>" stays as text while
// the b span after it still applies. Closing a colour returns to the enclosing one, so the last r
// in ColourInColour is red again, not the base colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParseTest,
    ::testing::Values(
        RichCase{"PlainText", "Fake news!", Plain("Fake news!")},
        RichCase{"Empty", "", {}},
        RichCase{"EmptySpans", "<b></b><color=red></color>", {}},
        RichCase{"Bold", "<b>Real</b> news", {{"Real", kBase, true}, {" news", kBase, false}}},
        RichCase{"NamedColour", "a <color=green>b</color> c",
                 {{"a ", kBase, false}, {"b", kGreen, false}, {" c", kBase, false}}},
        RichCase{"HexColour", "<color=#2A9D8F>ok</color>", {{"ok", Color::Hex(0x2A9D8F), false}}},
        RichCase{"HexWithAlpha", "<color=#FF000080>x</color>", {{"x", kRed.WithAlpha(128 / 255.0f), false}}},
        RichCase{"QuotedAndUpperCase", "<COLOR=\"Red\">x</Color>", {{"x", kRed, false}}},
        RichCase{"Nested", "<color=red>r<b>rb</b></color><b>b</b>",
                 {{"r", kRed, false}, {"rb", kRed, true}, {"b", kBase, true}}},
        RichCase{"ColourInColour", "<color=red>r<color=green>g</color>r</color>",
                 {{"r", kRed, false}, {"g", kGreen, false}, {"r", kRed, false}}},
        RichCase{"SameStyleMerges", "<b>a</b><b>b</b>", {{"ab", kBase, true}}},
        RichCase{"LiteralAngleBracket", "I <3 news > rumours", Plain("I <3 news > rumours")},
        RichCase{"UnknownTagIsText", "<i>x</i> <b>y</b>", {{"<i>x</i> ", kBase, false}, {"y", kBase, true}}},
        RichCase{"CrossedSpans", "<b><color=blue>x</b></color>", Plain("<b><color=blue>x</b></color>")},
        RichCase{"Unclosed", "<b>forever", Plain("<b>forever")},
        RichCase{"StrayClose", "done</b>", Plain("done</b>")},
        RichCase{"StrayColourClose", "<b>a</b></color>", Plain("<b>a</b></color>")},
        RichCase{"UnknownColour", "<color=plaid>x</color>", Plain("<color=plaid>x</color>")},
        RichCase{"ShortHex", "<color=#12345>x</color>", Plain("<color=#12345>x</color>")},
        RichCase{"BadHexDigit", "<color=#12345G>x</color>", Plain("<color=#12345G>x</color>")},
        RichCase{"OpenColourNeverEnds", "<color=red", Plain("<color=red")}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RichTextTest, ColourSpansFadeWithTheLabel) {
  const auto runs = Text::ParseRichText("a<color=#FF000080>b</color>", kBase.WithAlpha(0.5f));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
  // The span's own alpha is multiplied by the label's: 0x80 is 128, so 0.5 * 128 / 255 gives about
  // 0.251.
  EXPECT_FLOAT_EQ(runs[1].color.a, 0.5f * 128 / 255.0f);
}

// Random soup of tag pieces and bytes: parsing must never fail, and what it returns must be drawable.
TEST(RichTextTest, RandomMarkupNeverBreaksTheParser) {
  // The zero byte needs the count constructor, since a literal "\0" would convert to an empty
  // string.
  static const std::vector<std::string> pieces = {
      "<b>", "</b>", "<color=red>", "</color>", "<color=#00ff00>", "<color=#00ff0080>", "<color=", "<", ">",
      "/", "=", "#", "b", "color", "news", " ", "\"", "'", std::string(1, '\0'), "\xff", "<b", "</"};
  // A fixed seed repeats the same sources on every run, so a failure can be reproduced.
  std::mt19937 rng(20240611);
  for (int round = 0; round < 3000; ++round) {
    std::string source;
    const int count = static_cast<int>(rng() % 24);
    for (int i = 0; i < count; ++i) {
      if (rng() % 5 == 0) {
        source += static_cast<char>(rng() % 256);
      } else {
        source += pieces[rng() % pieces.size()];
      }
    }
    const auto runs = Text::ParseRichText(source, kBase);
    std::string joined;
    for (size_t i = 0; i < runs.size(); ++i) {
      ASSERT_FALSE(runs[i].text.empty()) << "source: " << source;
      if (i > 0) {
        // Neighbours must differ in colour or boldness, or they should have been merged into one
        // run.
        ASSERT_FALSE(runs[i].color == runs[i - 1].color && runs[i].bold == runs[i - 1].bold) << "source: " << source;
      }
      joined += runs[i].text;
    }
    // Markup only ever disappears; text is never invented.
    ASSERT_LE(joined.size(), source.size()) << "source: " << source;
    // Equal length means no byte was taken as markup, so the text must come back unchanged and in
    // order.
    if (joined.size() == source.size()) {
      ASSERT_EQ(joined, source);
    }
  }
}

// Each change a renderer must notice moves the revision on; reading it again without a change does not.
TEST(TextTest, RevisionBumpsOnEveryVisibleChangeAndOnlyThen) {
  Text label;
  // The changes pile up on one label, so each must differ from the value the label holds by then.
  const std::vector<std::pair<const char*, std::function<void(Text&)>>> changes = {
      {"text", [](Text& t) { t.text = "Points: 3"; }},
      {"fontSize", [](Text& t) { t.fontSize = 64; }},
      {"color", [](Text& t) { t.color = kRed; }},
      {"alpha", [](Text& t) { t.color.a = 0.5f; }},
      {"bold", [](Text& t) { t.bold = true; }},
      {"alignment", [](Text& t) { t.alignment = TextAlign::TopLeft; }},
      {"wrap", [](Text& t) { t.wrap = false; }},
      {"richText", [](Text& t) { t.richText = false; }},
  };
  uint64_t last = label.revision();
  EXPECT_EQ(label.revision(), last);
  for (const auto& [name, change] : changes) {
    change(label);
    const uint64_t now = label.revision();
    EXPECT_GT(now, last) << name;
    EXPECT_EQ(label.revision(), now) << name;
    last = now;
  }
  label.text = "Points: 3";  // the same text again is no change
  EXPECT_EQ(label.revision(), last);
}

TEST(TextTest, RunsFollowTheLabelsStyle) {
  Text label;
  label.text = "<color=red>Fake</color> news";
  label.bold = true;
  // Fatal on a mismatch, because the next line indexes both runs.
  ASSERT_EQ(label.runs().size(), 2u);
  EXPECT_TRUE(label.runs()[0].bold && label.runs()[1].bold);
  EXPECT_EQ(label.PlainText(), "Fake news");
  // Switched off after the runs were already read, so the tags must reappear as text.
  label.richText = false;
  EXPECT_EQ(label.PlainText(), "<color=red>Fake</color> news");
}

}  // namespace
}  // namespace eng
