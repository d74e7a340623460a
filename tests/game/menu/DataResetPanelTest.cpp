// The data reset when the store cannot erase: another program holds the file. The player reads why
// on the panel, nothing is erased (in memory, in the file, nor later by itself once the file is
// free) and the game stays open; the same two presses erase everything once the file is free.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <string>

#include "game/menu/MenuHarness.h"
#include "menu/DataResetPanel.h"
#include "services/AskForFeedback.h"
#include "platform/store/SqlitePrefStore.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"

namespace {

using menu_test::MenuHarness;

class DataResetRefusedTest : public ::testing::Test {
 protected:
  DataResetRefusedTest()
      : menu({.before = [](eng::PrefStore& prefs) {
          prefs.SetInt(keys::Coins, 700);
          prefs.SetString(keys::PlayerId, "483920");
        }}) {
    menu.Start();
    menu.Press("How to play");
    menu.Press("Your data");
    EXPECT_TRUE(prefs().Flush(5000));
  }

  eng::PrefStore& prefs() { return menu.game.prefs(); }
  void EraseInTwoPresses() {
    menu.Press("Erase my data");
    menu.Press("Yes, erase it all");
  }
  std::string Body() {
    eng::Object* panel = menu.world().Find("/MainMenuCanvas/Feedback/DataPanel");
    DataResetPanel* reset = panel ? panel->GetComponent<DataResetPanel>() : nullptr;
    return reset && reset->body ? reset->body->text : "(no data panel)";
  }
  // Another program holds the store's write lock, as sqlite3 in a terminal does with BEGIN.
  void Lock() {
    blocker = std::make_unique<SQLite::Database>((menu.game.dataFolder() / eng::SqlitePrefStore::kFileName).string(),
                                                 SQLite::OPEN_READWRITE);
    blocker->exec("BEGIN IMMEDIATE");
  }
  void Unlock() {
    blocker->exec("ROLLBACK");
    blocker.reset();
  }

  MenuHarness menu;
  std::unique_ptr<SQLite::Database> blocker;  // let go before the game's store closes
};

TEST_F(DataResetRefusedTest, ALockedStoreErasesNothingSaysWhyAndTheGameStaysOpen) {
  Lock();
  EraseInTwoPresses();
  EXPECT_FALSE(menu.game.host().quitRequested());
  EXPECT_EQ(Body(), "Your data could not be erased: another program is using the file. Nothing was changed.");
  EXPECT_NE(menu.FindButton("Erase my data"), nullptr) << "the panel goes back to its first press";
  EXPECT_EQ(menu.FindButton("Yes, erase it all"), nullptr);
  EXPECT_EQ(prefs().GetInt(keys::Coins, 0), 700);
  EXPECT_EQ(prefs().GetString(keys::PlayerId), "483920");
  EXPECT_EQ(prefs().SavedInt(keys::Coins, 0), 700);
  EXPECT_TRUE(menu.game.log().Contains("The data reset erased nothing (another program is using the file); the game goes on"));
  EXPECT_FALSE(menu.game.log().Contains("Every preference erased"));

  // Refused is refused: the erase does not happen by itself once the file is free.
  Unlock();
  ASSERT_TRUE(prefs().Flush(eng::SqlitePrefStore::kRetryMs + eng::SqlitePrefStore::kBusyTimeoutMs + 2000));
  menu.game.StepSeconds(2);
  EXPECT_EQ(prefs().SavedInt(keys::Coins, 0), 700);
  EXPECT_FALSE(menu.game.host().quitRequested());
}

TEST_F(DataResetRefusedTest, OnceTheFileIsFreeTheSameTwoPressesEraseEverythingAndClose) {
  Lock();
  EraseInTwoPresses();
  Unlock();
  EraseInTwoPresses();
  EXPECT_EQ(Body(), DataResetPanel::kErased);
  menu.game.StepSeconds(AskForFeedback::kCloseAfterSeconds + 0.1);
  EXPECT_TRUE(menu.game.host().quitRequested());
  EXPECT_FALSE(prefs().HasKey(keys::Coins));
  EXPECT_FALSE(prefs().HasKey(keys::PlayerId));
  EXPECT_EQ(prefs().SavedInt(keys::Coins, -1), -1);
  EXPECT_TRUE(menu.game.log().Contains("Every preference erased; the game closes"));
}

}  // namespace
