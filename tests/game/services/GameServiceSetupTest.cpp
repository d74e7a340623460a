// The embedded service set up for this game, and the wrapper's reports reaching it.
#include "services/GameServiceSetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/headless/HeadlessGame.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayServices.h"

namespace {

namespace fs = std::filesystem;

// Initialised for its side effect: the lambda turns off log output to stderr before the tests run.
// The tests read the log through captures instead.
const bool kQuiet = [] {
  eng::Log::SetStderrEnabled(false);
  return true;
}();

TEST(GameServiceSetupTest, TheShippedSettingsGiveNineAchievementsUnderTheBuildsIdentifiers) {
  // Created before the settings load, so that complaints from both the loading and the Config call
  // are caught.
  eng::Log::Capture log;
  const Settings settings = Settings::Load();
  const eng::LocalGameServiceConfig config = game_service_setup::Config(settings, "/tmp/unused", false);
  // The streamed message is evaluated only when the check fails, which is when there is a first
  // line to read.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  EXPECT_EQ(config.leaderboardId, GPGSIds::leaderboard_world_ranking);
  // The loop below indexes both lists together, so it must not run on different lengths. Config
  // has to keep the order of kAchievements for the pairs to match.
  ASSERT_EQ(config.achievements.size(), GPGSNames::kAchievements.size());
  for (size_t i = 0; i < config.achievements.size(); ++i) {
    const auto& a = config.achievements[i];
    const GPGSNames::Entry& entry = GPGSNames::kAchievements[i];
    EXPECT_EQ(a.id, entry.id);
    // An achievement that is not incremental carries 0 steps; an incremental one takes its count
    // from the settings, looked up by name.
    EXPECT_EQ(a.totalSteps, entry.incremental ? settings.AchievementSteps(entry.name) : 0) << entry.name;
    EXPECT_FALSE(a.title.empty());
    EXPECT_FALSE(a.description.empty());
  }
  EXPECT_EQ(config.achievements[5].id, GPGSIds::achievement_never_give_up);
  // The loop compares the config with the same settings it was built from, so it would follow a
  // changed number. This pins one shipped value outright: 50 steps at index 5.
  EXPECT_EQ(config.achievements[5].totalSteps, 50);
}

struct AccountCase {
  const char* name;
  std::string settingsName;
  bool settingsOffline;
  // The option passed to Config, as against the stored setting above; either one alone is enough
  // to go offline.
  bool option;
  std::string account;
  bool offline;
};

void PrintTo(const AccountCase& c, std::ostream* os) { *os << c.name; }

class AccountSetupTest : public testing::TestWithParam<AccountCase> {};

TEST_P(AccountSetupTest, TheSettingsNameWinsOverTheLoginNameAndEitherSwitchGoesOffline) {
  const AccountCase& c = GetParam();
  const char* saved = std::getenv("USER");
  // Copied at once, because the setenv call below may invalidate the pointer getenv returned.
  // Afterwards that pointer is used only to tell whether the variable existed.
  const std::string before = saved ? saved : "";
  // The final 1 overwrites an existing value, so the cases do not depend on who runs them.
  setenv("USER", "login-name", 1);
  Settings settings;
  settings.gameServiceAccountName = c.settingsName;
  settings.gameServiceOffline = c.settingsOffline;
  const auto config = game_service_setup::Config(settings, "/tmp/unused", c.option);
  // Puts the variable back as it was, and removes it if it was not set, since an empty USER is not
  // the same as none. This comes before the checks and keeps later tests unaffected.
  if (saved) {
    setenv("USER", before.c_str(), 1);
  } else {
    unsetenv("USER");
  }
  EXPECT_EQ(config.accountName, c.account);
  EXPECT_EQ(config.offline, c.offline);
}

INSTANTIATE_TEST_SUITE_P(Cases, AccountSetupTest,
                         testing::Values(AccountCase{"LoginName", "", false, false, "login-name", false},
                                         AccountCase{"SettingsName", "Ada", false, false, "Ada", false},
                                         AccountCase{"OfflineOption", "", false, true, "login-name", true},
                                         AccountCase{"OfflineSetting", "", true, false, "login-name", true}),
                         [](const testing::TestParamInfo<AccountCase>& test) { return std::string(test.param.name); });

TEST(GameServiceSetupTest, MissingWordsAreNamedAndEveryAchievementKeepsAPlainTitle) {
  eng::Log::Capture log;
  const fs::path file = fs::temp_directory_path() / "newsproof-gs-words.json";
  {
    // The inner scope closes the stream, so the text is on disk before Config reads the file.
    std::ofstream out(file);
    out << R"({"leaderboard": "Board", "achievements": [{"name": "achievement_champion", "title": "Top"}]})";
  }
  const auto config = game_service_setup::Config(Settings::Load(), "/tmp/unused", false, file);
  fs::remove(file);
  EXPECT_EQ(config.leaderboardTitle, "Board");
  ASSERT_EQ(config.achievements.size(), 9u);
  // This holds for the champion too: its entry has a title but no description, so it is reported
  // as entry 0 and its "Top" is not used.
  for (const auto& a : config.achievements) EXPECT_EQ(a.title, "Achievement");
  EXPECT_TRUE(log.Contains("entry 0"));
  EXPECT_TRUE(log.Contains("no words for achievement_the_avenger"));
}

// The wrapper over the real embedded service, as the game runs it.
TEST(GameServiceSetupTest, TheWrappersReportsReachTheLocalServiceAndRankOneUnlocksTheChampion) {
  // Still null when the scene function below captures it by reference. That function runs at
  // Start, after the pointer is set; the service cannot be made earlier because it needs the
  // game's data folder.
  eng::LocalGameService* service = nullptr;
  // Declared before the game so that it is destroyed after it: the wrapper in the world holds a
  // plain pointer to this service.
  std::unique_ptr<eng::LocalGameService> owned;
  eng::HeadlessGame game({{"Menu", [&](eng::World& world) {
                             world.CreateObject("GooglePlayServices").AddComponent<GooglePlayServices>().client = service;
                           }}});
  Settings settings = Settings::Load();
  settings.gameServiceAccountName = "Tester";
  owned = std::make_unique<eng::LocalGameService>(game_service_setup::Config(settings, game.dataFolder(), false));
  service = owned.get();
  service->Attach(game.world());
  // The service's file is written off the frame: each frame first lets its writer finish.
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // Waiting for the writer before each frame makes the number of frames needed predictable,
      // whatever the speed of the disk.
      EXPECT_TRUE(service->Flush(10000));
      game.StepFrames(1);
    }
  };
  game.Start();
  step(3);
  GooglePlayServices& wrapper = *game.world().FindComponent<GooglePlayServices>("/GooglePlayServices");
  ASSERT_TRUE(wrapper.loggedInState());
  EXPECT_FALSE(game.log().Contains("Game service (debug)"));  // the wrapper switched it off

  wrapper.IncrementAchiement(std::string(GPGSIds::achievement_never_give_up), 1);
  wrapper.IncrementAchiement(std::string(GPGSIds::achievement_the_avenger), 0);
  // The only score on the board, so it ranks first, and that rank is what unlocks the champion
  // below; nothing here reports that achievement directly.
  wrapper.PostScore(300);
  step(8);
  EXPECT_EQ(game.log().Count("Post score to Google Play: True"), 1);
  auto views = service->AchievementViews();
  ASSERT_TRUE(views.has_value());
  auto progress = [&](std::string_view id) {
    for (const auto& v : *views) {
      if (v.config->id == id) return v.progress;
    }
    // A step count of -1 marks an id that is not in the list, so a missing achievement cannot pass
    // for one with no progress.
    return eng::LocalServiceStore::Progress{-1, false};
  };
  // One step of the fifty in the shipped settings: the progress is recorded, but the achievement
  // stays locked.
  EXPECT_EQ(progress(GPGSIds::achievement_never_give_up).steps, 1);
  EXPECT_FALSE(progress(GPGSIds::achievement_never_give_up).unlocked);
  EXPECT_TRUE(progress(GPGSIds::achievement_champion).unlocked);
  EXPECT_FALSE(game.log().Contains("there is no achievement"));
  // Takes the wrapper down while the service it points to is still alive, and gives the removal a
  // frame to finish.
  game.world().Destroy(game.world().FindRoot("GooglePlayServices"));
  game.StepFrames(1);
}

}  // namespace
