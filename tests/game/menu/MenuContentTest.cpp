// The menu's data files: damaged files and entries are named in the log and never stop the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "menu/MenuContent.h"
#include "profile/SkinManager.h"
#include "platform/app/Content.h"
#include "platform/core/Log.h"

namespace {

// Gives each test a temporary folder for its files and records the log, as the loaders report
// damage there and still return a usable value.
class MenuContentFileTest : public testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    // The folder appears with the first file, so a test that writes nothing leaves nothing behind.
    std::filesystem::create_directories(folder_);
    const auto file = folder_ / name;
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(file) << text;
    return file;
  }
  void SetUp() override { eng::Log::SetStderrEnabled(false); }

  // The process id keeps test processes running side by side from deleting each other's files.
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("newsproof-menu-content-" + std::to_string(::getpid()));
  eng::Log::Capture log_;
};

// Three different failures, each with its own message: text that ends too early, a file that does
// not exist, and valid JSON whose top level is not a list.
TEST_F(MenuContentFileTest, ADamagedTipsFileGivesNoTipsAndNamesTheFile) {
  const auto file = Write("tips.json", "[\"Check the source\", ");
  EXPECT_TRUE(MenuContent::LoadTips(file).empty());
  EXPECT_EQ(log_.Count(file.string() + ": is not valid JSON"), 1);
  EXPECT_TRUE(MenuContent::LoadTips(folder_ / "absent.json").empty());
  EXPECT_EQ(log_.Count((folder_ / "absent.json").string() + ": cannot be read"), 1);
  EXPECT_TRUE(MenuContent::LoadTips(Write("object.json", "{\"tip\": \"x\"}")).empty());
  EXPECT_EQ(log_.Count((folder_ / "object.json").string() + ": must be a list of tips"), 1);
}

// The numbers in the log are places in the list counted from 0, so 7 is tip 1 and the empty text
// is tip 2. An empty tip is refused like one of the wrong type.
TEST_F(MenuContentFileTest, TipsThatAreNotTextsAreSkippedOneByOne) {
  const auto file = Write("tips.json", R"(["Look twice", 7, "", "Ask who wrote it"])");
  EXPECT_EQ(MenuContent::LoadTips(file), (std::vector<std::string>{"Look twice", "Ask who wrote it"}));
  EXPECT_EQ(log_.Count(file.string() + ": tip 1 is not a text; skipped"), 1);
  EXPECT_EQ(log_.Count(file.string() + ": tip 2 is not a text; skipped"), 1);
}

TEST_F(MenuContentFileTest, BadSkinEntriesKeepTheDefaultsOfTheirFields) {
  const auto file = Write("skins.json", R"([
    {"id": 1, "name": "Pail", "buyPrice": 900, "sellPrice": 450},
    {"id": 2, "name": 5, "buyPrice": -3, "sellPrice": 100},
    {"id": 40, "name": "Nowhere"},
    "not an entry"
  ])");
  const auto skins = MenuContent::LoadSkins(file, SkinManager::kSkinCount);
  ASSERT_EQ(skins.size(), static_cast<size_t>(SkinManager::kSkinCount));
  // The result has one entry for each id, in order, whatever the file holds, so the menu can use a
  // skin's id as an index.
  for (int id = 0; id < SkinManager::kSkinCount; ++id) EXPECT_EQ(skins[static_cast<size_t>(id)].id, id);
  EXPECT_EQ(skins[1].name, "Pail");
  EXPECT_EQ(skins[1].buyPrice, 900);
  EXPECT_EQ(skins[2].name, "Unnamed buckethead");
  EXPECT_EQ(skins[2].buyPrice, 500);
  // Fields are judged one at a time: the negative buyPrice falls back to 500, while the valid
  // sellPrice of 100 in the same entry is kept.
  EXPECT_EQ(skins[2].sellPrice, 100);
  // The file does not mention skin 5, so it has the defaults throughout.
  EXPECT_EQ(skins[5].buyPrice, 500);
  EXPECT_EQ(skins[5].sellPrice, 250);
  // "Entry 1" is the place in the list counted from 0, here the entry whose id is 2.
  EXPECT_TRUE(log_.Contains("skin entry 1: name is missing or not a text"));
  EXPECT_TRUE(log_.Contains("skin entry 1: buyPrice is missing or not a whole number from 0"));
  EXPECT_TRUE(log_.Contains("skin entry 2 has id 40, outside 0..16; skipped"));
  EXPECT_TRUE(log_.Contains("skin entry 3 has no whole-number id; skipped"));
}

TEST(MenuContentTest, TheShippedFilesGiveSeventeenSkinsAndTips) {
  eng::Log::SetStderrEnabled(false);
  eng::Log::Capture log;
  const MenuContent content = MenuContent::Load();
  // The message after << is built only when the check fails, and then there is at least one line,
  // so front() is valid.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  ASSERT_EQ(content.skins.size(), 17u);
  EXPECT_FALSE(content.tips.empty());
  EXPECT_EQ(content.MiniGameTitle("DontShare"), "Don't share");
  // The shop's prices rise with the skins' ids and selling pays back half.
  for (size_t id = 1; id < content.skins.size(); ++id) {
    // The loop starts at 1 because each skin is compared with the one before it.
    EXPECT_GT(content.skins[id].buyPrice, content.skins[id - 1].buyPrice) << id;
    // Doubling the sell price avoids integer division, which would let an odd price pass: 501 / 2
    // is also 250.
    EXPECT_EQ(content.skins[id].sellPrice * 2, content.skins[id].buyPrice) << id;
  }
}

}  // namespace
