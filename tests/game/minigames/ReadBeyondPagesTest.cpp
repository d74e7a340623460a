/*
 * Checks what LoadPagePictures returns, first called with no path, which must load without an
 * error, then with JSON the tests write to a temporary file. A log capture opened before each load
 * holds what the loader reports, and the tests compare those lines with the pages that came back.
 * A bad entry must cost only itself, and a kind that falls short must be filled up, so that each
 * text tried still gives a paper with art and words.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "minigames/read_beyond/PagePicture.h"
#include "platform/core/Log.h"

namespace minigame_test {
namespace {

// The clue is not checked here, because only false pages are required to have one. EXPECT lets one
// page report all its gaps in a single run.
void ExpectWords(const PagePicture& p, const std::string& what) {
  EXPECT_TRUE(p.sprite) << what;
  EXPECT_FALSE(p.section.empty()) << what;
  EXPECT_FALSE(p.headline.empty()) << what;
  EXPECT_FALSE(p.story.empty()) << what;
}

// Counts Error lines alone, so a line of any other level does not change the result.
int Errors(const eng::Log::Capture& log) {
  int errors = 0;
  for (const eng::LogLine& line : log.lines()) errors += line.level == eng::LogLevel::Error ? 1 : 0;
  return errors;
}

TEST(ReadBeyondPagesTest, TheShippedPaperHasEnoughOfEveryKindAndEveryPageHasArtAndWords) {
  eng::Log::Capture log;
  const PagePictures pages = LoadPagePictures();
  EXPECT_EQ(Errors(log), 0);
  EXPECT_GE(pages.ordinary.size(), 3u);
  EXPECT_GE(pages.fake.size(), 4u);
  EXPECT_GE(pages.neutral.size(), 4u);
  ExpectWords(pages.cover, "cover");
  for (const auto* list : {&pages.ordinary, &pages.fake, &pages.neutral}) {
    for (const PagePicture& p : *list) ExpectWords(p, p.headline);
  }
  // A false page names what gives it away, for the results of a round lost over it.
  for (const PagePicture& p : pages.fake) EXPECT_FALSE(p.clue.empty()) << p.headline;
}

class ReadBeyondPagesFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& text) {
    // The stream is a temporary, so the text is flushed and the file closed at the end of this
    // statement, before the loader gets the path. Opening it again replaces the old text, which
    // lets one test write several times.
    std::ofstream(file_) << text;
    return file_;
  }
  ~ReadBeyondPagesFileTest() override { std::filesystem::remove(file_); }

  // The process id keeps test processes that run side by side from writing to the same file.
  const std::filesystem::path file_ =
      std::filesystem::temp_directory_path() / ("read-beyond-pages-" + std::to_string(::getpid()) + ".json");
};

// The arguments are pasted in without escaping, so a quote or backslash in one would break the
// JSON.
std::string Entry(const std::string& kind, const std::string& art, const std::string& headline = "A headline") {
  return R"({"kind": ")" + kind + R"(", "art": ")" + art + R"(", "section": "CITY", "headline": ")" + headline +
         R"(", "story": "A story.", "clue": "A clue."})";
}

TEST_F(ReadBeyondPagesFileTest, BadEntriesAreNamedAndSkippedAndTheGoodOnesKept) {
  // These must meet the loader's minimum for each kind by themselves. Otherwise topping up would
  // add pages and the exact counts below, one ordinary, two false and two neutral, would not hold.
  const std::vector<std::string> good{Entry("cover", "cover.svg", "Good cover"),
                                      Entry("ordinary", "page_bus.svg", "Good bus"),
                                      Entry("false", "page_moon.svg", "Good moon"),
                                      Entry("false", "page_cats.svg"),
                                      Entry("neutral", "page_tv.svg"),
                                      Entry("neutral", "page_soup.svg")};
  // The last one is valid JSON but a number, not an object, so it must be refused without spoiling
  // the rest of the array.
  const std::vector<std::string> bad{
      Entry("rumour", "page_bus.svg"),       // no such kind
      Entry("false", "../ui/coin.svg"),      // outside the page art
      Entry("false", "/etc/passwd.svg"),     // not a plain name
      Entry("false", "page_moon.png"),       // not an SVG
      Entry("neutral", "no_such_page.svg"),  // no such file
      R"({"kind": "ordinary", "art": "page_bus.svg", "section": "CITY", "headline": "No story"})",
      R"({"kind": "false", "art": "page_moon.svg", "section": "CITY", "headline": "No clue", "story": "A story."})",
      Entry("ordinary", "page_bus.svg", std::string(200, 'x')),  // too long for a page
      "7"};
  std::string text = "[";
  for (const std::string& e : good) text += e + ",\n";
  for (size_t i = 0; i < bad.size(); ++i) text += bad[i] + (i + 1 < bad.size() ? ",\n" : "]");

  eng::Log::Capture log;
  const PagePictures pages = LoadPagePictures(Write(text));
  EXPECT_EQ(pages.cover.headline, "Good cover");
  ASSERT_EQ(pages.ordinary.size(), 1u);
  EXPECT_EQ(pages.ordinary[0].headline, "Good bus");
  ASSERT_EQ(pages.fake.size(), 2u);
  EXPECT_EQ(pages.fake[0].headline, "Good moon");
  EXPECT_EQ(pages.fake[0].clue, "A clue.");
  EXPECT_EQ(pages.neutral.size(), 2u);
  // One line per bad entry (a missing sprite also says so itself), naming the entry.
  for (size_t i = 0; i < bad.size(); ++i) {
    // Entries are numbered from zero through the whole array. With six good ones in front, the
    // first bad entry is "entry 6:" and the last "entry 14:".
    const std::string entry = "entry " + std::to_string(good.size() + i) + ":";
    int named = 0;
    for (const eng::LogLine& line : log.lines()) named += line.text.find(entry) != std::string::npos ? 1 : 0;
    EXPECT_EQ(named, 1) << bad[i];
  }
}

TEST_F(ReadBeyondPagesFileTest, AKindWithTooFewPagesIsToppedUpSoAPaperCanAlwaysBeLaidOut) {
  // One text that cannot be parsed, one empty array, and one with a single ordinary and a single
  // false page but no cover and no neutral page.
  for (const std::string& text :
       {std::string("not json"), std::string("[]"),
        "[" + Entry("ordinary", "page_bus.svg") + "," + Entry("false", "page_moon.svg") + "]"}) {
    eng::Log::Capture log;
    const PagePictures pages = LoadPagePictures(Write(text));
    EXPECT_GE(pages.ordinary.size(), kMinOrdinaryPictures) << text;
    EXPECT_GE(pages.fake.size(), kMinFakePictures) << text;
    EXPECT_GE(pages.neutral.size(), kMinNeutralPictures) << text;
    ExpectWords(pages.cover, text);
    for (const auto* list : {&pages.ordinary, &pages.fake, &pages.neutral}) {
      for (const PagePicture& p : *list) ExpectWords(p, text);
    }
    // Filling the gaps must not hide them: each of these texts has to leave at least one error in
    // the log.
    EXPECT_GT(Errors(log), 0) << text;
  }
}

}  // namespace
}  // namespace minigame_test
