// The embedded game service: sign-in, answers in a later frame, the leaderboard's ranks, achievement
// steps, its own file (damage, a newer layout, apart from the preferences) and its two screens.
#include "platform/clients/LocalGameService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include <fstream>

#include "platform/clients/LocalServiceScreens.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/input/Input.h"
#include "platform/store/SqlitePrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using eng::LocalGameService;
using eng::LocalGameServiceConfig;

const bool kQuiet = [] {
  eng::Log::SetStderrEnabled(false);
  return true;
}();

LocalGameServiceConfig Config(const fs::path& folder, std::string name = "Ada") {
  LocalGameServiceConfig config;
  config.folder = folder;
  config.accountName = std::move(name);
  config.leaderboardId = "LB";
  config.achievements = {{"STEPS10", 10, "Ten steps", "Take {total} steps"},
                         {"ONCE", 0, "At once", "Do it once"},
                         {"STEPS3", 3, "Three steps", "Take {total} steps"}};
  return config;
}

// A headless world with the service attached, stepped like the game: the owner polls every frame.
class LocalService : public testing::Test {
 protected:
  eng::HeadlessGame game{{{"Empty", [](eng::World&) {}}}};
  std::unique_ptr<LocalGameService> service;

  void SetUp() override { game.Start(); }

  LocalGameService& Open(LocalGameServiceConfig config) {
    service = std::make_unique<LocalGameService>(std::move(config));
    service->Attach(game.world());
    service->Activate();
    return *service;
  }
  LocalGameService& Open(std::string name = "Ada") { return Open(Config(game.dataFolder(), std::move(name))); }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      service->Poll();
      game.StepFrames(1);
    }
  }
  bool SignIn() {
    std::optional<bool> answer;
    service->Authenticate([&](bool ok) { answer = ok; });
    Step(3);
    return answer.value_or(false);
  }
  // Runs a request and the frames its answer takes; the answer, or nothing if none came.
  std::optional<bool> Answered(const std::function<void(eng::GameServiceClient::Completion)>& request) {
    std::optional<bool> answer;
    int calls = 0;
    request([&](bool ok) {
      answer = ok;
      ++calls;
    });
    Step(3);
    EXPECT_LE(calls, 1);
    return answer;
  }
  bool Increment(const std::string& id, int steps) {
    return Answered([&](auto done) { service->IncrementAchievement(id, steps, done); }).value_or(false);
  }
  bool Post(int64_t score) {
    return Answered([&](auto done) { service->ReportScore(score, "LB", done); }).value_or(false);
  }
  std::vector<eng::LeaderboardQuery::Score> Scores() {
    auto query = service->CreateLeaderboard();
    query->id = "LB";
    bool ok = false;
    query->LoadScores([&](bool loaded) { ok = loaded; });
    Step(3);
    EXPECT_TRUE(ok);
    return query->scores();
  }
  std::optional<std::vector<eng::AchievementState>> Achievements() {
    std::optional<std::vector<eng::AchievementState>> got;
    bool answered = false;
    service->LoadAchievements([&](const std::vector<eng::AchievementState>* list) {
      answered = true;
      if (list) got = *list;
    });
    Step(3);
    EXPECT_TRUE(answered);
    return got;
  }
  bool Completed(const std::string& id) {
    for (const auto& a : Achievements().value_or(std::vector<eng::AchievementState>{})) {
      if (a.id == id) return a.completed;
    }
    return false;
  }
};

// ---- sign-in and answers ------------------------------------------------------------------------

TEST_F(LocalService, SignInIsAnsweredOnceInALaterFrameAndNamesTheAccount) {
  Open();
  int answers = 0;
  bool success = false;
  service->Authenticate([&](bool ok) {
    ++answers;
    success = ok;
  });
  service->Poll();  // the frame of the call: too early
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(service->LocalUserName(), "");
  Step(4);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(success);
  EXPECT_EQ(service->LocalUserName(), "Ada");
  EXPECT_TRUE(service->LocalUserId().starts_with("local-"));
}

TEST_F(LocalService, TheSameNameFindsTheSameAccountAgainAndAnotherNameANewOne) {
  Open("Ada");
  ASSERT_TRUE(SignIn());
  const std::string ada = service->LocalUserId();
  Open("Ada");
  ASSERT_TRUE(SignIn());
  EXPECT_EQ(service->LocalUserId(), ada);
  Open("Grace");
  ASSERT_TRUE(SignIn());
  EXPECT_NE(service->LocalUserId(), ada);
}

TEST_F(LocalService, OfflineSignInFailsAndEverythingAfterItIsRefused) {
  LocalGameServiceConfig config = Config(game.dataFolder());
  config.offline = true;
  Open(config);
  EXPECT_FALSE(SignIn());
  EXPECT_EQ(service->LocalUserName(), "");
  EXPECT_EQ(service->LocalUserId(), "");
  EXPECT_TRUE(game.log().Contains("Game service: offline"));
  EXPECT_FALSE(Post(100));
  EXPECT_FALSE(Increment("STEPS10", 1));
  EXPECT_FALSE(Achievements().has_value());
  service->ShowLeaderboardUI();
  EXPECT_EQ(game.world().FindRoot(LocalGameService::kScreenName), nullptr);
}

TEST_F(LocalService, SignOutEndsTheSessionAndClosesAnOpenScreen) {
  Open();
  ASSERT_TRUE(SignIn());
  service->ShowAchievementsUI();
  ASSERT_NE(game.world().FindRoot(LocalGameService::kScreenName), nullptr);
  service->SignOut();
  Step();
  EXPECT_EQ(game.world().FindRoot(LocalGameService::kScreenName), nullptr);
  EXPECT_EQ(service->LocalUserName(), "");
  EXPECT_FALSE(Post(100));
}

// ---- the leaderboard ----------------------------------------------------------------------------

TEST_F(LocalService, EachAccountKeepsItsBestScoreAndRanksCountFromOneWithTiesToWhoGotThereFirst) {
  Open("Ada");
  ASSERT_TRUE(SignIn());
  const std::string ada = service->LocalUserId();
  ASSERT_TRUE(Post(600));
  ASSERT_TRUE(Post(300));  // worse: Ada keeps 600
  Open("Grace");
  ASSERT_TRUE(SignIn());
  const std::string grace = service->LocalUserId();
  ASSERT_TRUE(Post(600));  // level with Ada, but later
  Open("Linus");
  ASSERT_TRUE(SignIn());
  const std::string linus = service->LocalUserId();
  ASSERT_TRUE(Post(900));

  const auto scores = Scores();
  ASSERT_EQ(scores.size(), 3u);
  EXPECT_EQ(scores[0].userId, linus);
  EXPECT_EQ(scores[1].userId, ada);
  EXPECT_EQ(scores[1].value, 600);
  EXPECT_EQ(scores[2].userId, grace);
  for (size_t i = 0; i < scores.size(); ++i) EXPECT_EQ(scores[i].rank, static_cast<int>(i) + 1);

  // Beating your own best counts as reached now: Ada overtakes nobody at 600 again, but at 901 leads.
  Open("Ada");
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(Post(901));
  EXPECT_EQ(Scores().at(0).userId, ada);
}

TEST_F(LocalService, AScoreForAnUnknownLeaderboardFailsAndALoadOfOneFailsToo) {
  Open();
  ASSERT_TRUE(SignIn());
  EXPECT_EQ(Answered([&](auto done) { service->ReportScore(5, "NOPE", done); }), false);
  auto query = service->CreateLeaderboard();
  query->id = "NOPE";
  std::optional<bool> ok;
  query->LoadScores([&](bool loaded) { ok = loaded; });
  Step(3);
  EXPECT_EQ(ok, false);
  EXPECT_TRUE(query->scores().empty());
}

// ---- achievements -------------------------------------------------------------------------------

TEST_F(LocalService, AnIncrementalAchievementUnlocksExactlyAtItsTotalAndStaysUnlockedPastIt) {
  Open();
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(Increment("STEPS3", 2));
  EXPECT_FALSE(Completed("STEPS3"));
  ASSERT_TRUE(Increment("STEPS3", 0));  // nothing added, still accepted
  EXPECT_FALSE(Completed("STEPS3"));
  ASSERT_TRUE(Increment("STEPS3", 1));
  EXPECT_TRUE(Completed("STEPS3"));
  EXPECT_EQ(game.log().Count("Achievement unlocked: Three steps"), 1);
  ASSERT_TRUE(Increment("STEPS3", 5));
  EXPECT_TRUE(Completed("STEPS3"));
  auto views = service->AchievementViews();
  ASSERT_TRUE(views.has_value());
  EXPECT_EQ(views->at(2).progress.steps, 3);  // steps stop at the total
  EXPECT_EQ(game.log().Count("Achievement unlocked: Three steps"), 1);
}

// The game shows a toast for an unlock: told once per achievement, in a later frame, by title.
TEST_F(LocalService, AnUnlockIsToldOnceByTitleWhetherByStepsOrAtAHundredPercent) {
  Open();
  ASSERT_TRUE(SignIn());
  std::vector<std::string> told;
  service->onAchievementUnlocked = [&](const std::string& title) { told.push_back(title); };
  ASSERT_TRUE(Increment("STEPS3", 2));
  EXPECT_TRUE(told.empty());
  service->ReportProgress("ONCE", 100, nullptr);
  EXPECT_TRUE(told.empty()) << "told inside the call";
  Step(2);
  ASSERT_TRUE(Increment("STEPS3", 4));
  ASSERT_TRUE(Answered([&](auto done) { service->ReportProgress("ONCE", 100, done); }).value_or(false));
  ASSERT_TRUE(Increment("STEPS3", 1));
  EXPECT_EQ(told, (std::vector<std::string>{"At once", "Three steps"}));
}

struct ReportCase {
  const char* name;
  std::string id;
  double percent;
  bool ok;
  bool completed;
  int steps;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class LocalServiceProgress : public LocalService, public testing::WithParamInterface<ReportCase> {};

TEST_P(LocalServiceProgress, ReportsUnlockAtAHundredPercentAndNeverGoBack) {
  const ReportCase& c = GetParam();
  Open();
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(Increment("STEPS10", 4));
  EXPECT_EQ(Answered([&](auto done) { service->ReportProgress(c.id, c.percent, done); }), c.ok);
  EXPECT_EQ(Completed(c.id), c.completed);
  if (c.steps >= 0) {
    EXPECT_EQ(service->AchievementViews()->at(0).progress.steps, c.steps);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, LocalServiceProgress,
    testing::Values(ReportCase{"OnceAtAHundred", "ONCE", 100, true, true, -1},
                    ReportCase{"OnceBelowAHundred", "ONCE", 99.9, true, false, -1},
                    ReportCase{"StepsAtAHundred", "STEPS10", 100, true, true, 10},
                    ReportCase{"StepsAtSeventyPercent", "STEPS10", 70, true, false, 7},
                    ReportCase{"StepsBelowWhatTheyHave", "STEPS10", 20, true, false, 4},
                    ReportCase{"UnknownAchievement", "NOPE", 100, false, false, 4}),
    [](const testing::TestParamInfo<ReportCase>& test) { return std::string(test.param.name); });

TEST_F(LocalService, BadIncrementsAreRefusedWithAReason) {
  Open();
  ASSERT_TRUE(SignIn());
  EXPECT_FALSE(Increment("ONCE", 1));
  EXPECT_TRUE(game.log().Contains("ONCE is not counted in steps"));
  EXPECT_FALSE(Increment("STEPS10", -2));
  EXPECT_FALSE(Increment("NOPE", 1));
  EXPECT_EQ(service->AchievementViews()->at(0).progress.steps, 0);
}

TEST_F(LocalService, TheAchievementListComesOnlyWhenSignedInWithEveryConfiguredAchievement) {
  Open();
  EXPECT_FALSE(Achievements().has_value());
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(Answered([&](auto done) { service->ReportProgress("ONCE", 100, done); }).value_or(false));
  const auto list = Achievements();
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].id, "STEPS10");
  EXPECT_FALSE((*list)[0].completed);
  EXPECT_TRUE((*list)[1].completed);
}

// ---- the file -----------------------------------------------------------------------------------

TEST_F(LocalService, ProgressLastsInItsOwnFileThatErasingThePreferencesLeaves) {
  Open();
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(Post(1200));
  ASSERT_TRUE(Increment("STEPS10", 3));
  const fs::path file = service->store()->file();
  EXPECT_EQ(file, game.dataFolder() / "game_service.sqlite");
  EXPECT_NE(file.filename(), eng::SqlitePrefStore::kFileName);

  game.prefs().SetInt("coins", 5);
  game.prefs().DeleteAll();
  EXPECT_FALSE(game.prefs().HasKey("coins"));
  Open();  // the game starts again after the reset
  ASSERT_TRUE(SignIn());
  EXPECT_EQ(Scores().at(0).value, 1200);
  EXPECT_EQ(service->AchievementViews()->at(0).progress.steps, 3);
}

struct DamageCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class LocalServiceDamage : public LocalService, public testing::WithParamInterface<DamageCase> {};

TEST_P(LocalServiceDamage, ADamagedFileIsMovedAsideWithAClearErrorAndTheServiceStartsAfresh) {
  const fs::path file = game.dataFolder() / eng::LocalServiceStore::kFileName;
  {
    std::ofstream out(file, std::ios::binary);
    out << GetParam().bytes;
  }
  Open();
  ASSERT_NE(service->store(), nullptr);
  const std::string kept = service->store()->damagedFileKept();
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(fs::exists(kept));
  std::ifstream back(kept, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), GetParam().bytes);  // nothing lost
  EXPECT_TRUE(game.log().Contains("The game service's file " + file.string() + " was damaged"));
  EXPECT_TRUE(SignIn());
  EXPECT_TRUE(Post(50));
}

INSTANTIATE_TEST_SUITE_P(
    Files, LocalServiceDamage,
    testing::Values(DamageCase{"NotADatabase", std::string(4096, 'x')},
                    DamageCase{"ATruncatedHeader", std::string("SQLite format 3\0\x10\0\x01\x01", 21) + std::string(80, '\0')}),
    [](const testing::TestParamInfo<DamageCase>& test) { return std::string(test.param.name); });

TEST_F(LocalService, AFileFromANewerGameIsLeftAloneAndSignInFails) {
  const fs::path file = game.dataFolder() / eng::LocalServiceStore::kFileName;
  {
    LocalGameService first(Config(game.dataFolder()));  // makes the file
  }
  {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    db.exec("PRAGMA user_version = 99");
  }
  const auto sizeBefore = fs::file_size(file);
  Open();
  EXPECT_EQ(service->store(), nullptr);
  EXPECT_TRUE(game.log().Contains("is left as it is: it was written by a newer game"));
  EXPECT_FALSE(SignIn());
  EXPECT_EQ(fs::file_size(file), sizeBefore);
}

// ---- names --------------------------------------------------------------------------------------

struct NameCase {
  const char* name;
  std::string given;
  std::string shown;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class CleanNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(CleanNameTest, ShowsANameFitForTheScreens) { EXPECT_EQ(LocalGameService::CleanName(GetParam().given), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    Names, CleanNameTest,
    testing::Values(NameCase{"Plain", "ada", "ada"}, NameCase{"Empty", "", "Player"},
                    NameCase{"OnlySpaces", "  \t ", "Player"},
                    NameCase{"SpacesFolded", "  Ada   Lovelace ", "Ada Lovelace"},
                    NameCase{"Markup", "<color=red>Eve</color>", "color=redEve/color"},
                    NameCase{"Controls", std::string("A\x01\x1b[31mB\x7f", 9), "A[31mB"},
                    NameCase{"BrokenUtf8", "Jos\xC3", "Jos"}, NameCase{"Accents", "Zo\xC3\xAB", "Zo\xC3\xAB"},
                    NameCase{"TooLong", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"}),
    [](const testing::TestParamInfo<NameCase>& test) { return std::string(test.param.name); });

// ---- the screens --------------------------------------------------------------------------------

eng::Object* Screen(eng::HeadlessGame& game) { return game.world().FindRoot(LocalGameService::kScreenName); }

std::string TextAt(eng::HeadlessGame& game, const std::string& path) {
  eng::Object* o = game.Find("/" + std::string(LocalGameService::kScreenName) + "/" + path);
  const eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr;
  return t ? t->text : "<none at " + path + ">";
}

TEST_F(LocalService, TheLeaderboardScreenListsTheRanksAndMarksTheSignedInAccount) {
  Open("Grace");
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(Post(600));
  Open("Ada");
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(Post(300));
  service->ShowLeaderboardUI();
  Step();
  ASSERT_NE(Screen(game), nullptr);
  EXPECT_EQ(TextAt(game, "Card/Row1/Name"), "Grace");
  EXPECT_EQ(TextAt(game, "Card/Row1/Score"), "600");
  EXPECT_EQ(TextAt(game, "Card/Row2/Name"), "Ada  (you)");
  EXPECT_EQ(TextAt(game, "Card/Row2/Badge/Rank"), "2");
  EXPECT_TRUE(game.log().Contains("Leaderboard shown: 2 player(s); Ada is #2 with 300"));
}

TEST_F(LocalService, TheAchievementsScreenShowsLockedProgressAndUnlocked) {
  Open();
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(Increment("STEPS10", 3));
  ASSERT_TRUE(Increment("STEPS3", 3));
  service->ShowAchievementsUI();
  Step();
  EXPECT_EQ(TextAt(game, "Card/Tile0/Status/State"), "3 / 10");
  EXPECT_EQ(TextAt(game, "Card/Tile0/Description"), "Take 10 steps");
  EXPECT_EQ(TextAt(game, "Card/Tile1/Status/State"), "Locked");
  EXPECT_EQ(TextAt(game, "Card/Tile2/Status/State"), "Unlocked");
  EXPECT_EQ(TextAt(game, "Card/Subtitle"), "1 of 3 unlocked");
}

struct CloseCase {
  const char* name;
  std::function<void(eng::HeadlessGame&)> act;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class LocalServiceClose : public LocalService, public testing::WithParamInterface<CloseCase> {};

TEST_P(LocalServiceClose, AScreenClosesByTapAnywhereByItsButtonAndByTheBackKey) {
  Open();
  ASSERT_TRUE(SignIn());
  service->ShowLeaderboardUI();
  Step(30);  // past its entrance
  ASSERT_NE(Screen(game), nullptr);
  GetParam().act(game);
  Step();
  EXPECT_EQ(Screen(game), nullptr);
  // Opening again after a close works, and a second open replaces the first.
  service->ShowLeaderboardUI();
  service->ShowAchievementsUI();
  Step();
  int screens = 0;
  for (const auto& root : game.world().keptRoots()) screens += root->name() == LocalGameService::kScreenName ? 1 : 0;
  EXPECT_EQ(screens, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LocalServiceClose,
    testing::Values(CloseCase{"TapOnTheBackdrop", [](eng::HeadlessGame& g) { g.Tap({60, 60}); }},
                    CloseCase{"TapOnTheCard", [](eng::HeadlessGame& g) { g.Tap({960, 540}); }},
                    CloseCase{"BackKey", [](eng::HeadlessGame& g) { g.PressKey("escape"); }},
                    CloseCase{"CloseButton",
                              [](eng::HeadlessGame& g) {
                                g.Find("/GameServiceScreen/Card/CloseButton")->GetComponent<eng::Button>()->Click();
                              }}),
    [](const testing::TestParamInfo<CloseCase>& test) { return std::string(test.param.name); });

// What the menu does with the back key: it acts only when no screen over it holds the keys.
struct BackProbe : eng::Component {
  int heard = 0;
  void Update() override {
    const eng::Input& input = world().input();
    if (input.GetKeyDown("escape") && !input.keysHeldAbove()) ++heard;
  }
};

// Whichever updates first, the press that closes a screen is not also a back press below it.
TEST_F(LocalService, TheBackKeyThatClosesAScreenReachesNothingBelowIt) {
  Open();
  ASSERT_TRUE(SignIn());
  for (bool probeFirst : {true, false}) {
    BackProbe* probe = nullptr;
    auto makeProbe = [&] { probe = &game.world().CreateObject("Menu").AddComponent<BackProbe>(); };
    if (probeFirst) makeProbe();
    service->ShowAchievementsUI();
    if (!probeFirst) makeProbe();
    Step(2);
    ASSERT_NE(Screen(game), nullptr);
    game.PressKey("escape");
    Step();
    EXPECT_EQ(Screen(game), nullptr) << probeFirst;
    EXPECT_EQ(probe->heard, 0) << probeFirst;
    game.PressKey("escape");  // no screen now: the menu's back
    EXPECT_EQ(probe->heard, 1) << probeFirst;
    game.world().Destroy(&probe->object());
  }
}

TEST(LocalServiceWords, TotalsAreWrittenIntoDescriptionsAndStepsReadAsAFraction) {
  EXPECT_EQ(eng::local_service::Describe({"X", 25, "T", "Win {total} times, {total}!"}), "Win 25 times, 25!");
  EXPECT_EQ(eng::local_service::StepsText(3, 10), "3 / 10");
}

}  // namespace
