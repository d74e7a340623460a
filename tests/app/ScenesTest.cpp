// The game's scene list builds every visit of the menu from one MenuData: the data handed over, or
// the menu's files read at its first visit and kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/Scenes.h"
#include "menu/CharacterShopEntity.h"
#include "menu/MenuManager.h"
#include "platform/app/Content.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;

// The menu and one stand-in mini-game, so a visit away costs nothing.
std::vector<eng::SceneDef> MenuAndStandIn(std::vector<eng::SceneDef> scenes) {
  // Keeps scene 0, the menu, and scene 1, whose builder is replaced below; the list must already
  // hold both.
  scenes.resize(2);
  scenes[1].build = [](eng::World& world) { world.CreateObject("LocalManager"); };
  return scenes;
}

// Starts from the menu and ends there again, so calls can follow one another; frames are stepped
// after each load so that the loaded scene runs before the next one is asked for.
void VisitAwayAndBack(eng::HeadlessGame& game) {
  game.world().LoadScene(1);
  game.StepFrames(2);
  game.world().LoadScene(0);
  game.StepFrames(2);
}

// The game's content with tips.json cut off half-way; everything else links to the real files.
class DamagedTipsContent {
 public:
  DamagedTipsContent() {
    const fs::path real = eng::ContentDir();
    // The random suffix keeps test processes running side by side out of each other's folder,
    // where creating a link that already exists would throw.
    folder_ = fs::temp_directory_path() / ("newsproof-scenes-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
      // tips.json must not be linked: the write below would follow the link and truncate the real
      // file.
      if (entry.path().filename() != "tips.json") fs::create_symlink(entry.path(), folder_ / entry.path().filename());
    }
    // The stream is a temporary, so the unclosed array is flushed and closed by the end of this
    // statement.
    std::ofstream(folder_ / "tips.json") << R"(["Half a list", )";
    // Copied into a string because setenv may invalidate the pointer getenv returned.
    if (const char* before = std::getenv("NEWSPROOF_CONTENT_DIR")) before_ = before;
    setenv("NEWSPROOF_CONTENT_DIR", folder_.c_str(), 1);
  }
  ~DamagedTipsContent() {
    if (before_) {
      setenv("NEWSPROOF_CONTENT_DIR", before_->c_str(), 1);
    } else {
      unsetenv("NEWSPROOF_CONTENT_DIR");
    }
    // The error code overload keeps a failed removal from throwing out of the destructor;
    // remove_all deletes the links, not the files they point to.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  DamagedTipsContent(const DamagedTipsContent&) = delete;
  DamagedTipsContent& operator=(const DamagedTipsContent&) = delete;

 private:
  fs::path folder_;
  std::optional<std::string> before_;
};

TEST(GameScenesTest, EveryVisitOfTheMenuShowsTheDataHandedOver) {
  MenuData data = MenuData::Load(Settings::Load());
  data.content.tips = {"A tip handed over"};
  // Skin 1 is the one checked below as child 1 of the carousel.
  data.content.skins.at(1).name = "A skin handed over";
  eng::HeadlessGame game(MenuAndStandIn(GameScenes(std::make_shared<const MenuData>(data))));
  game.Start(0);
  game.StepFrames(1);
  // Visit 0 checks the menu built by Start, visits 1 and 2 the ones built after coming back.
  for (int visit = 0; visit < 3; ++visit) {
    auto* menu = game.world().FindComponent<MenuManager>("/MainMenuCanvas");
    ASSERT_NE(menu, nullptr) << visit;
    EXPECT_EQ(menu->tipOfTheWeekText->text, "A tip handed over") << visit;
    auto* entry = menu->characterCarouselContent->GetChild(1)->GetComponent<CharacterShopEntity>();
    ASSERT_NE(entry, nullptr) << visit;
    EXPECT_EQ(entry->skinName, "A skin handed over") << visit;
    VisitAwayAndBack(game);
  }
}

TEST(GameScenesTest, WithoutDataTheMenuReadsItsFilesAtItsFirstVisitOnly) {
  // Declared before the game, so the variable is set before the menu reads its files and the
  // folder outlives the game.
  DamagedTipsContent content;
  eng::HeadlessGame game(MenuAndStandIn(GameScenes()));
  game.Start(0);
  game.StepFrames(1);
  VisitAwayAndBack(game);
  VisitAwayAndBack(game);
  const auto& lines = game.log().lines();
  // The log covers three visits, so reading the files on each would count 3.
  const auto reported = std::count_if(lines.begin(), lines.end(), [](const eng::LogLine& line) {
    return line.text.ends_with("tips.json: is not valid JSON");
  });
  EXPECT_EQ(reported, 1);
  // The menu plays on without tips, on every visit.
  auto* menu = game.world().FindComponent<MenuManager>("/MainMenuCanvas");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->tipOfTheWeekText->text, "Check the date");
}

}  // namespace
