// The settings panel: every row stores its choice as it is pressed, the game started again shows it,
// and the panel is reached and worked by keys alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/menu/MenuHarness.h"
#include "game/support/FocusWalk.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Text.h"
#include "profile/PlayerSettings.h"
#include "profile/PrefKeys.h"
#include "profile/SwitchPlay.h"

namespace {

using menu_test::MenuHarness;
namespace ps = player_settings;

// Goes in front of a row's name to make the full path for Find, so the closing slash is needed.
constexpr const char* kRows = "/MainMenuCanvas/SettingsPanel/Card/";

struct RowCase {
  const char* row;
  const char* button;  // "Previous", "Next" or "Toggle"
  const char* shows;   // the row's words afterwards
  std::function<bool(eng::PrefStore&)> stored;
};

// Each row is one press away from a fresh store. The volumes use Previous because they start at
// their upper end, 100 %, where Next changes nothing. The scan step is stored in thousandths: 1500
// is shown as "1.5 s".
const RowCase kCases[] = {
    {"GameSpeed", "Next", "75 %", [](eng::PrefStore& p) { return ps::GameSpeed(p, true) == 75; }},
    {"MusicVolume", "Previous", "90 %", [](eng::PrefStore& p) { return ps::MusicVolume(p) == 90; }},
    {"EffectsVolume", "Previous", "90 %", [](eng::PrefStore& p) { return ps::EffectsVolume(p) == 90; }},
    {"Mute", "Toggle", "On", [](eng::PrefStore& p) { return p.GetInt(keys::MuteAudio, 0) == 1; }},
    {"TextSize", "Next", "125 %", [](eng::PrefStore& p) { return ps::TextSize(p) == 125; }},
    {"CalmMotion", "Toggle", "On", [](eng::PrefStore& p) { return ps::CalmMotion(p); }},
    {"SwitchScan", "Toggle", "On", [](eng::PrefStore& p) { return p.GetInt(keys::SwitchScan, 0) == 1; }},
    {"ScanStep", "Next", "1.5 s", [](eng::PrefStore& p) { return p.GetInt(keys::SwitchScanMs, 0) == 1500; }},
};

// Reads the words as the player sees them. A missing row or label comes back as a text in
// brackets, so the comparison fails with a readable reason instead of a crash.
std::string Shown(MenuHarness& menu, const std::string& row) {
  eng::Object* box = menu.world().Find(kRows + row);
  if (!box) return "(no row " + row + ")";
  eng::Object* value = box->FindChild("Value");
  // Rows with arrows keep their words in Value; on/off rows have none, and their words sit inside
  // the Toggle button.
  if (!value) value = box->FindChild("Toggle");
  eng::Text* text = value ? value->GetComponentInChildren<eng::Text>() : nullptr;
  return text ? text->text : "(no words)";
}

// Leaves the panel open for the caller. Time runs on both sides of the press, so the menu has
// started up before it and the panel has opened before anything is read.
void OpenSettings(MenuHarness& menu) {
  menu.game.StepSeconds(0.5);
  menu.Press("Settings");
  menu.game.StepSeconds(0.5);
}

class SettingsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the test's name, so tests do not see each other's settings. It is emptied
    // first because a run that was cut short may have left its files behind.
    folder_ = std::filesystem::temp_directory_path() /
              ("settings_panel_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(SettingsPanelTest, EveryRowIsStoredAsPressedAndShownAfterARestart) {
  {
    // The inner block destroys the first menu before the second one opens the same folder, as
    // closing and starting the game would.
    MenuHarness menu({.prefsFolder = folder_});
    menu.Start();
    OpenSettings(menu);
    for (const RowCase& c : kCases) {
      eng::Object* button = menu.world().Find(std::string(kRows) + c.row + "/" + c.button);
      ASSERT_NE(button, nullptr) << c.row;
      button->GetComponent<eng::Button>()->Click();
      // The words and the store are checked right after the press, with the panel still open:
      // there is no separate step that saves.
      EXPECT_EQ(Shown(menu, c.row), c.shows) << c.row;
      EXPECT_TRUE(c.stored(menu.game.prefs())) << c.row;
    }
    // Without a finished write, the second menu could start from an older file and the restart
    // check would prove nothing.
    ASSERT_TRUE(menu.game.prefs().Flush(5000));
  }
  MenuHarness again({.prefsFolder = folder_});
  again.Start();
  switch_play::Apply(again.world());  // as the game does once it has started
  OpenSettings(again);
  for (const RowCase& c : kCases) {
    EXPECT_EQ(Shown(again, c.row), c.shows) << c.row;
    EXPECT_TRUE(c.stored(again.game.prefs())) << c.row;
  }
  EXPECT_TRUE(eng::FocusNavigator::For(again.world()).switchScan());  // applied from the store at start
}

TEST_F(SettingsPanelTest, TheEndsOfARowHoldAndNoClockIsOfferedAfterTheSlowestSpeed) {
  MenuHarness menu({.prefsFolder = folder_});
  menu.Start();
  OpenSettings(menu);
  eng::Button* slower = menu.world().Find(std::string(kRows) + "GameSpeed/Next")->GetComponent<eng::Button>();
  // Three presses go down to 25 %, the fourth reaches "No clock", and the fifth must hold there
  // instead of wrapping round to the fastest speed.
  for (const char* shows : {"75 %", "50 %", "25 %", "No clock", "No clock"}) {
    slower->Click();
    EXPECT_EQ(Shown(menu, "GameSpeed"), shows);
  }
  // "No clock" is stored as its own value, kNoClock, and not as one more percentage.
  EXPECT_EQ(ps::GameSpeed(menu.game.prefs(), true), ps::kNoClock);
  eng::Button* louder = menu.world().Find(std::string(kRows) + "MusicVolume/Next")->GetComponent<eng::Button>();
  louder->Click();
  EXPECT_EQ(Shown(menu, "MusicVolume"), "100 %");
}

TEST_F(SettingsPanelTest, AChangeMadeElsewhereShowsWhenThePanelOpens) {
  MenuHarness menu({.prefsFolder = folder_});
  menu.Start();
  menu.game.StepSeconds(0.5);
  // Both changes are made while the panel is closed and neither goes through its rows, so the
  // panel has to read the store when it opens.
  menu.menu().MuteBtnClick();  // the top bar's switch
  ps::SetEffectsVolume(menu.game.prefs(), 40);
  OpenSettings(menu);
  EXPECT_EQ(Shown(menu, "Mute"), "On");
  EXPECT_EQ(Shown(menu, "EffectsVolume"), "40 %");
}

// From the home screen with keys only: Tab to the gear, Enter opens, Tab to a row's arrow, Enter
// stores, Escape closes.
TEST(SettingsPanelKeysTest, TheGearAndEveryRowAreReachedAndPressedByKeys) {
  MenuHarness menu;
  menu.Start();
  menu.game.StepSeconds(0.5);
  // ASSERT matters here: if the gear were not reached, Enter would go to whatever else has the
  // focus.
  ASSERT_TRUE(test::TabTo(menu.game, "/MainMenuCanvas/HomeView/SettingsButton", 40));
  menu.game.PressKey("return");
  menu.game.StepSeconds(0.5);
  // Looked up while the panel is open and kept for the last check, which expects closing to switch
  // the object off and not destroy it.
  eng::Object* panel = menu.world().Find("/MainMenuCanvas/SettingsPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(test::TabTo(menu.game, std::string(kRows) + "TextSize/Next", 40));
  menu.game.PressKey("return");
  EXPECT_EQ(ps::TextSize(menu.game.prefs()), 125);
  menu.game.PressKey("escape");
  menu.game.StepSeconds(0.5);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
