// The catalog layer: formatting of entries, language codes, and a compiled fixture catalog read
// through gettext's runtime with no system locale installed.
#include <gtest/gtest.h>

#include "platform/i18n/Catalog.h"
#include "platform/i18n/Entry.h"
#include "platform/ui/Text.h"

namespace eng::i18n {
namespace {

// A numbered directive picks its argument by position, so "%2$d of %1$d" with 3 and 16 gives "16
// of 3". A directive Format does not know, a lone percent sign and a position past the last
// argument are copied as they stand.
TEST(EntryFormat, FillsDirectivesInOrderByPositionAndLeavesTheRest) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {"Points: %d", {"12"}, "Points: 12"},
      {"%s is yours!", {"Pirate Pail"}, "Pirate Pail is yours!"},
      {"%2$d of %1$d", {"3", "16"}, "16 of 3"},
      {"100%% sure", {}, "100% sure"},
      {"Level %d and %d", {"1"}, "Level 1 and %d"},  // a missing argument stays visible, never garbage
      {"%x and %", {"1"}, "%x and %"},
      {"%3$s", {"a", "b"}, "%3$s"},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.pattern, c.args), c.expected) << c.pattern;
}

// Only 1 takes the singular; 0 takes the plural like 12 does.
TEST(EntryFormat, EnglishPluralPicksOneOrOther) {
  EXPECT_EQ(TrPlural("%d coin short", "%d coins short", 1).English(), "1 coin short");
  EXPECT_EQ(TrPlural("%d coin short", "%d coins short", 0).English(), "0 coins short");
  EXPECT_EQ(TrPlural("%d coin short", "%d coins short", 12).English(), "12 coins short");
}

// The language part comes out in lower case and the region in upper case, joined by an underscore.
// An empty result means refused: one letter, an empty or numeric region, a path, or an encoding
// suffix.
TEST(LanguageCodes, NormalisesWhatSystemsAndPlayersWriteAndRefusesTheRest) {
  const std::pair<const char*, const char*> cases[] = {
      {"ar", "ar"}, {"pt-BR", "pt_BR"}, {"pt_br", "pt_BR"}, {"ZH_cn", "zh_CN"}, {"", ""},
      {"a", ""},    {"fr_", ""},        {"../etc", ""},     {"fr_CA.UTF-8", ""}, {"en_12", ""},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(NormaliseCode(given), expected) << given;
}

class FixtureCatalog : public ::testing::Test {
 protected:
  void SetUp() override { SetCatalogFolder(NEWSPROOF_TEST_LOCALE_DIR); }
  // The language outlives a single test, so each one must hand English back or the next would
  // start in Arabic.
  void TearDown() override { ASSERT_TRUE(SetLanguage("en")); }
};

TEST_F(FixtureCatalog, SystemPreferencesFindTheCatalogElseEnglish) {
  EXPECT_EQ(AvailableLanguages(), (std::vector<std::string>{"en", "ar"}));
  // No catalog has the region EG, so the match falls back to the bare language "ar" before it
  // looks at "en".
  EXPECT_EQ(BestMatch({"ar-EG", "en"}), "ar");
  EXPECT_EQ(BestMatch({"de", "ar"}), "ar");
  EXPECT_EQ(BestMatch({"de", "fr"}), "en");
  EXPECT_EQ(BestMatch({}), "en");
}

TEST_F(FixtureCatalog, LooksUpTextsPluralsAndReorderedArguments) {
  ASSERT_TRUE(SetLanguage("ar"));
  EXPECT_EQ(Lookup("Play"), "العب");
  EXPECT_EQ(Lookup("Not in the catalog"), "Not in the catalog");
  // The translation prints the second argument first, so 16 comes before 3 although the call
  // passes 3 and then 16.
  EXPECT_EQ(Tr("Post %1$d of %2$d", 3, 16).Shown(), "من 16، المنشور 3");
  // Arabic's forms: 0, 1, 2, 3-10, 11-99, 100+.
  const std::pair<long, const char*> plurals[] = {{0, "zero 0"}, {1, "one 1"},     {2, "two 2"},
                                                  {7, "few 7"},  {42, "many 42"}, {100, "other 100"}};
  // The fixture's translations start with the name of their plural form, so the text shows which
  // form was picked: 42 lies in 11-99 and must give "many 42".
  for (const auto& [n, expected] : plurals)
    EXPECT_EQ(TrPlural("%d coin short", "%d coins short", n).Shown(), expected) << n;
  EXPECT_TRUE(RightToLeft());
}

TEST_F(FixtureCatalog, UnknownLanguageChangesNothing) {
  ASSERT_TRUE(SetLanguage("ar"));
  // A refused switch returns false and leaves both the current language and its loaded texts in
  // place.
  EXPECT_FALSE(SetLanguage("de"));
  EXPECT_FALSE(SetLanguage("../../x"));
  EXPECT_EQ(CurrentLanguage(), "ar");
  EXPECT_EQ(Lookup("Play"), "العب");
}

TEST_F(FixtureCatalog, LabelRedrawsInTheNewLanguageAndKeepsItsEnglishName) {
  Text label;
  label.SetText("Play");
  const uint64_t english = label.revision();
  ASSERT_EQ(label.runs().at(0).text, "Play");
  ASSERT_TRUE(SetLanguage("ar"));
  // The revision moves with the language although nobody called SetText, which lets a holder of
  // the old number notice that the label must be redrawn.
  EXPECT_NE(label.revision(), english);
  EXPECT_EQ(label.runs().at(0).text, "العب");
  EXPECT_EQ(label.PlainText(), "Play");  // scripts name a button by its English label
  label.SetText(Tr("Post %1$d of %2$d", 1, 16));
  EXPECT_EQ(label.text, "Post 1 of 16");
  EXPECT_EQ(label.ShownText(), "من 16، المنشور 1");
  ASSERT_TRUE(SetLanguage("en"));
  // The label was set while Arabic was current, so it must keep the entry with its arguments, not
  // the translated result, to come back in English.
  EXPECT_EQ(label.runs().at(0).text, "Post 1 of 16");
}

}  // namespace
}  // namespace eng::i18n
