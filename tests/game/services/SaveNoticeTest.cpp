// The player is told on screen, once, when progress cannot be saved, and when a damaged store was
// set aside and the game began afresh.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/HeadlessGame.h"
#include "platform/store/SqlitePrefStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SaveNotice.h"

namespace {

namespace fs = std::filesystem;

// Each test runs against its own store folder, named from the process id and the test's name, so
// tests running side by side do not share files. The game is not made in the constructor but in
// Start(), which leaves a test room to plant a damaged file or take a lock on the store first.
class SaveNoticeTest : public ::testing::Test {
 protected:
  SaveNoticeTest() {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~SaveNoticeTest() override { fs::remove_all(folder); }

  eng::HeadlessGame& Start() {
    // One empty scene is enough, since the notice is built by hand on the started world. The
    // folder option points the game's store at the test's own files.
    game = std::make_unique<eng::HeadlessGame>(std::vector<eng::SceneDef>{{"Menu", [](eng::World&) {}}},
                                               eng::HeadlessGame::Options{1, folder, true});
    game->Start();
    notice = &SaveNotice::Build(game->world());
    game->StepFrames(1);
    return *game;
  }
  // An empty string stands for "nothing on screen", whatever text the hidden label may still hold.
  std::string Shown() const { return notice->shown() ? notice->label->text : std::string(); }
  // Counts log lines, not occurrences: a line holding the text twice still adds one.
  int Told(const std::string& text) const {
    int n = 0;
    for (const eng::LogLine& line : game->log().lines()) n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  const fs::path folder =
      fs::temp_directory_path() / ("newsproof-notice-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<eng::HeadlessGame> game;
  SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, ADamagedStoreIsToldWithWhereTheOldFileIsKept) {
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // Start() opens the store.
  std::ofstream(folder / "prefs.sqlite") << "not a database at all, just text that got here somehow";
  eng::HeadlessGame& g = Start();
  const std::string kept = g.prefs().DamagedFileKept();
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_NE(Shown().find("Your saved data was damaged, so the game started afresh"), std::string::npos) << Shown();
  EXPECT_NE(Shown().find(kept), std::string::npos);
  EXPECT_EQ(Told("Your saved data was damaged"), 1);
  // It leaves on its own; a tap would send it away sooner.
  g.StepSeconds(SaveNotice::kShownSeconds + 0.1);
  EXPECT_EQ(Shown(), "");
}

TEST_F(SaveNoticeTest, ANoticeLeavesWhenTapped) {
  eng::HeadlessGame& g = Start();
  EXPECT_EQ(Shown(), "") << "a store that works says nothing";
  notice->Tell("Something to read");
  notice->Tell("And then this");
  EXPECT_EQ(Shown(), "Something to read");
  // The centre is taken once and used for both taps, so the test relies on the card staying in
  // place when the next text replaces the first.
  const eng::Vec2 card = notice->card->GetComponent<eng::RectTransform>()->ScreenCenter();
  g.Tap(card);
  EXPECT_EQ(Shown(), "And then this");
  g.Tap(card);
  EXPECT_EQ(Shown(), "");
}

// Another program holds the store: the player hears of it once, not at every write, and again only
// if saving stops working after it had worked again.
TEST_F(SaveNoticeTest, AStoreThatCannotBeWrittenIsToldOncePerTrouble) {
  { eng::SqlitePrefStore::Open(folder).value()->SetInt("coins", 1); }
  // A second connection plays the other program. BEGIN IMMEDIATE takes SQLite's write lock at
  // once, without waiting for a first write, and holds it until COMMIT.
  auto blocker = std::make_unique<SQLite::Database>((folder / "prefs.sqlite").string(), SQLite::OPEN_READWRITE);
  blocker->exec("BEGIN IMMEDIATE");
  eng::HeadlessGame& g = Start();
  const std::string told = std::string(SaveNotice::kCannotSave) + "another program is using the file.";
  EXPECT_EQ(Shown(), told);
  // Five writes, coins 2 to 6, all made while the lock is held. The log must still hold one
  // notice, and GetInt must give 6, the last value set, although it cannot have reached the file.
  for (int i = 0; i < 5; ++i) {
    g.prefs().SetInt("coins", 2 + i);
    g.StepFrames(2);
  }
  EXPECT_EQ(Told(SaveNotice::kCannotSave), 1);
  EXPECT_EQ(g.prefs().GetInt("coins"), 6);

  blocker->exec("COMMIT");
  auto& store = dynamic_cast<eng::SqlitePrefStore&>(g.prefs());
  // The wait covers one retry pause and one full busy timeout, with two seconds to spare. It must
  // succeed, or the second trouble below would be a continuation of the first.
  ASSERT_TRUE(store.Flush(eng::SqlitePrefStore::kRetryMs + eng::SqlitePrefStore::kBusyTimeoutMs + 2000));
  g.StepFrames(1);
  EXPECT_EQ(Told(SaveNotice::kCannotSave), 1);

  blocker->exec("BEGIN IMMEDIATE");
  g.prefs().SetInt("coins", 10);
  // The lock is held again, so Flush has to give up and return false. This failure follows a
  // successful write, which is why the count goes from 1 to 2.
  EXPECT_FALSE(store.Flush(eng::SqlitePrefStore::kBusyTimeoutMs + 1000));
  g.StepFrames(1);
  EXPECT_EQ(Told(SaveNotice::kCannotSave), 2);
  blocker->exec("COMMIT");
}

}  // namespace
