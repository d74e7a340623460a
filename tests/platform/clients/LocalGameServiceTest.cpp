// The embedded game service: sign-in, answers in a later frame, the leaderboard's ranks, achievement
// steps, its own file (damage, a newer layout, apart from the preferences) and its two screens.
#include "platform/clients/LocalGameService.h"

#include <gtest/gtest.h>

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

// The lambda runs as the constant is initialised, before main starts any test, so no test has to
// switch stderr off itself. The tests look for messages in game.log() instead.
const bool kQuiet = [] {
  eng::Log::SetStderrEnabled(false);
  return true;
}();

// Every service here uses the same three achievements, and tests reach them by position: 0 is
// STEPS10, 1 is ONCE, 2 is STEPS3. The number is the total of steps; ONCE has 0 and is therefore
// not counted in steps. Reordering the list breaks the at(0), at(2) and Tile checks below.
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
  // Declared before the service, so it is destroyed after it: the world a service was attached to
  // outlives that service. The one scene is empty, so a test finds only what it or the service
  // puts there.
  eng::HeadlessGame game{{{"Empty", [](eng::World&) {}}}};
  std::unique_ptr<LocalGameService> service;

  void SetUp() override { game.Start(); }

  // Stands for a start of the game. The new service is built before the assignment destroys the
  // old one, so both exist for a moment on the same folder. References and queries taken from the
  // earlier service must not be used afterwards.
  LocalGameService& Open(LocalGameServiceConfig config) {
    service = std::make_unique<LocalGameService>(std::move(config));
    service->Attach(game.world());
    service->Activate();
    return *service;
  }
  // Uses the game's own data folder, so a second Open in one test finds what the first one saved,
  // whichever name it signs in with.
  LocalGameService& Open(std::string name = "Ada") { return Open(Config(game.dataFolder(), std::move(name))); }

  // The writer's work is done off the frame: each step first lets it finish, so answers come in
  // the frames they would on an idle disk.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The order matters: Flush waits for the queued writes, Poll then hands out what has
      // finished, and only then does the frame pass. Flush returns false while work is still
      // waiting, so Step cannot be used while a test holds the file locked.
      EXPECT_TRUE(service->Flush(10000));
      service->Poll();
      game.StepFrames(1);
    }
  }
  // Silence for three steps counts as a failed sign-in, the same as an answer of false.
  bool SignIn() {
    std::optional<bool> answer;
    service->Authenticate([&](bool ok) { answer = ok; });
    Step(3);
    return answer.value_or(false);
  }
  // Runs a request and the frames its answer takes; the answer, or nothing if none came.
  std::optional<bool> Answered(const std::function<void(eng::GameServiceClient::Completion)>& request) {
    // The callback writes into these locals by reference, so a request's answer has to arrive
    // within the steps below, while they still exist.
    std::optional<bool> answer;
    int calls = 0;
    request([&](bool ok) {
      answer = ok;
      ++calls;
    });
    Step(3);
    // No answer at all is let through here and reaches the caller as an empty optional; a second
    // answer to one request is what fails.
    EXPECT_LE(calls, 1);
    return answer;
  }
  // A refusal and a missing answer both come back as false. Tests that must tell them apart
  // compare the result of Answered with false directly.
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
    // The query needs its id before this call, and its scores are read only after the steps in
    // which the answer comes. The check on ok does not end the helper, so a failed load still
    // returns whatever the query holds.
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
      // A null list is an answer too, given when nobody is signed in. It leaves got empty, while
      // the separate flag makes sure the callback ran at all. The list is copied here, so nothing
      // relies on the pointer later.
      if (list) got = *list;
    });
    Step(3);
    EXPECT_TRUE(answered);
    return got;
  }
  // An unknown id, or no list at all, reads as not completed, so a false result alone does not
  // show that the achievement exists.
  bool Completed(const std::string& id) {
    // value_or gives back a vector of its own, which the loop keeps alive although the optional it
    // came from is a temporary.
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
  // More steps than the answer needs, so that a second call of the callback would be counted as
  // well.
  Step(4);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(success);
  EXPECT_EQ(service->LocalUserName(), "Ada");
  EXPECT_TRUE(service->LocalUserId().starts_with("local-"));
}

TEST_F(LocalService, TheSameNameFindsTheSameAccountAgainAndAnotherNameANewOne) {
  Open("Ada");
  ASSERT_TRUE(SignIn());
  // A copy, because the next Open destroys the service this id came from.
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
  // Offline is a setting of the service and not a failure met on the way: sign-in fails, no name
  // or id is set, and the later requests are refused because no session exists.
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
  // The achievements screen is there as soon as this returns, with no step in between. The
  // leaderboard screen would first have to wait for its scores.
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
  // The scores expected after all the posts are Linus 900, Ada 600 and Grace 600. The 300 is
  // accepted as a request, yet leaves Ada's 600 standing, and Grace ranks behind Ada because she
  // reached 600 later.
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
  // Ranks have neither gaps nor shared places: the two accounts with 600 get 2 and 3, not 2 twice.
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
  // An empty optional is not equal to false, so this asks for an actual answer of failure. Silence
  // would not pass, as it would with EXPECT_FALSE(Post(...)).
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
  // The steps run 2, then 2 + 0, then 2 + 1 = 3, which is the total, so the unlock has to come
  // with the last of these and no earlier.
  ASSERT_TRUE(Increment("STEPS3", 2));
  EXPECT_FALSE(Completed("STEPS3"));
  ASSERT_TRUE(Increment("STEPS3", 0));  // nothing added, still accepted
  EXPECT_FALSE(Completed("STEPS3"));
  ASSERT_TRUE(Increment("STEPS3", 1));
  EXPECT_TRUE(Completed("STEPS3"));
  // The unlock is announced at the moment the total is reached. The same count is checked again
  // after five more steps, so a second announcement would show.
  EXPECT_EQ(game.log().Count("Achievement unlocked: Three steps"), 1);
  ASSERT_TRUE(Increment("STEPS3", 5));
  EXPECT_TRUE(Completed("STEPS3"));
  auto views = service->AchievementViews();
  ASSERT_TRUE(views.has_value());
  EXPECT_EQ(views->at(2).progress.steps, 3);  // steps stop at the total
  EXPECT_EQ(game.log().Count("Achievement unlocked: Three steps"), 1);
}

// One progress report and what it should lead to, starting from STEPS10 at 4 of 10.
struct ReportCase {
  const char* name;
  std::string id;
  double percent;
  bool ok;
  bool completed;
  // The steps expected on STEPS10 afterwards, whichever achievement was reported. A negative
  // number skips the check.
  int steps;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in
// failures instead of its raw bytes. The other PrintTo functions below do the same for their
// cases.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a test class, so the parameter comes in through WithParamInterface, which
// gives TEST_P its GetParam without a second testing::Test base.
class LocalServiceProgress : public LocalService, public testing::WithParamInterface<ReportCase> {};

TEST_P(LocalServiceProgress, ReportsUnlockAtAHundredPercentAndNeverGoBack) {
  const ReportCase& c = GetParam();
  Open();
  ASSERT_TRUE(SignIn());
  // Four steps leave room on both sides: a report can raise the count or ask for less than is
  // already there.
  ASSERT_TRUE(Increment("STEPS10", 4));
  EXPECT_EQ(Answered([&](auto done) { service->ReportProgress(c.id, c.percent, done); }), c.ok);
  EXPECT_EQ(Completed(c.id), c.completed);
  if (c.steps >= 0) {
    EXPECT_EQ(service->AchievementViews()->at(0).progress.steps, c.steps);
  }
}

// A percentage becomes steps of the total: 70 percent of 10 is 7, which replaces the 4, while 20
// percent is 2 and leaves the 4 alone. ONCE has no steps, so 99.9 percent is accepted but unlocks
// nothing. The unknown id fails and STEPS10 keeps its 4. The names become part of the test names,
// so they must be unique and hold only letters, digits and underscores.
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
  // A negative count is refused, whereas zero is accepted as adding nothing.
  EXPECT_FALSE(Increment("STEPS10", -2));
  EXPECT_FALSE(Increment("NOPE", 1));
  EXPECT_EQ(service->AchievementViews()->at(0).progress.steps, 0);
}

TEST_F(LocalService, TheAchievementListComesOnlyWhenSignedInWithEveryConfiguredAchievement) {
  Open();
  EXPECT_FALSE(Achievements().has_value());
  ASSERT_TRUE(SignIn());
  // ONCE can only be completed by a report, since increments are refused for achievements without
  // steps.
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
  // The path is copied out before the second Open replaces the service and its store.
  const fs::path file = service->store()->file();
  EXPECT_EQ(file, game.dataFolder() / "game_service.sqlite");
  EXPECT_NE(file.filename(), eng::SqlitePrefStore::kFileName);

  game.prefs().SetInt("coins", 5);
  // Erases every preference, which must not reach the scores: they lie in the same folder but in
  // another file.
  game.prefs().DeleteAll();
  EXPECT_FALSE(game.prefs().HasKey("coins"));
  Open();  // the game starts again after the reset
  ASSERT_TRUE(SignIn());
  EXPECT_EQ(Scores().at(0).value, 1200);
  EXPECT_EQ(service->AchievementViews()->at(0).progress.steps, 3);
}

struct DamageCase {
  const char* name;
  // A std::string and not a C string, because the contents may include zero bytes.
  std::string bytes;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class LocalServiceDamage : public LocalService, public testing::WithParamInterface<DamageCase> {};

TEST_P(LocalServiceDamage, ADamagedFileIsMovedAsideWithAClearErrorAndTheServiceStartsAfresh) {
  const fs::path file = game.dataFolder() / eng::LocalServiceStore::kFileName;
  {
    // The file has to exist before Open, and the inner block closes the stream so that all the
    // bytes are written by then.
    std::ofstream out(file, std::ios::binary);
    out << GetParam().bytes;
  }
  Open();
  ASSERT_NE(service->store(), nullptr);
  // Not empty only when a file was moved aside; it is then the path where the old bytes can still
  // be read.
  const std::string kept = service->store()->damagedFileKept();
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(fs::exists(kept));
  std::ifstream back(kept, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), GetParam().bytes);  // nothing lost
  EXPECT_TRUE(game.log().Contains("The game service's file " + file.string() + " was damaged"));
  EXPECT_TRUE(SignIn());
  EXPECT_TRUE(Post(50));
}

// The length 21 is given because the literal contains zero bytes; without it the string would end
// after "SQLite format 3". With the 80 zeros added the file is 101 bytes long. The other case does
// not even begin like a database.
INSTANTIATE_TEST_SUITE_P(
    Files, LocalServiceDamage,
    testing::Values(DamageCase{"NotADatabase", std::string(4096, 'x')},
                    DamageCase{"ATruncatedHeader", std::string("SQLite format 3\0\x10\0\x01\x01", 21) + std::string(80, '\0')}),
    [](const testing::TestParamInfo<DamageCase>& test) { return std::string(test.param.name); });

TEST_F(LocalService, AFileFromANewerGameIsLeftAloneAndSignInFails) {
  const fs::path file = game.dataFolder() / eng::LocalServiceStore::kFileName;
  {
    // Constructing a service is enough to create the file; it need not be attached or activated.
    // The block ends its life before the file is opened again below.
    LocalGameService first(Config(game.dataFolder()));  // makes the file
  }
  {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    // user_version is a number SQLite stores in the file for the application's own use. The
    // service takes one above its own layout as the mark of a newer game.
    db.exec("PRAGMA user_version = 99");
  }
  const auto sizeBefore = fs::file_size(file);
  Open();
  // No store at all, unlike the damaged file, which is moved aside and replaced. Starting afresh
  // here would hide progress that the newer game can still read.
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

// CleanName is static, so these cases need neither a world nor a service.
class CleanNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(CleanNameTest, ShowsANameFitForTheScreens) { EXPECT_EQ(LocalGameService::CleanName(GetParam().given), GetParam().shown); }

// Only the angle brackets go from markup, so its words stay: "color=redEve/color". Runs of spaces
// become one and those at the ends vanish, 26 letters are cut to 20, and bytes that are not valid
// UTF-8 are dropped while their neighbours remain. When nothing is left the name is "Player". The
// literal "\xAF" "b" is split because a hex escape would swallow the b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Names, CleanNameTest,
    testing::Values(NameCase{"Plain", "ada", "ada"}, NameCase{"Empty", "", "Player"},
                    NameCase{"OnlySpaces", "  \t ", "Player"},
                    NameCase{"SpacesFolded", "  Ada   Lovelace ", "Ada Lovelace"},
                    NameCase{"Markup", "<color=red>Eve</color>", "color=redEve/color"},
                    NameCase{"Controls", std::string("A\x01\x1b[31mB\x7f", 9), "A[31mB"},
                    NameCase{"BrokenUtf8", "Jos\xC3", "Jos"}, NameCase{"Accents", "Zo\xC3\xAB", "Zo\xC3\xAB"},
                    NameCase{"TooLong", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst"},
                    NameCase{"AnEncodedSurrogate", "Al\xED\xA0\x80i", "Ali"},
                    NameCase{"AnOverlongSlash", "a\xE0\x80\xAF" "b", "ab"},
                    NameCase{"PastTheLastCodePoint", "x\xF4\x90\x80\x80y", "xy"},
                    NameCase{"OnlyASurrogate", "\xED\xBF\xBF", "Player"}),
    [](const testing::TestParamInfo<NameCase>& test) { return std::string(test.param.name); });

// ---- the screens --------------------------------------------------------------------------------

eng::Object* Screen(eng::HeadlessGame& game) { return game.world().FindRoot(LocalGameService::kScreenName); }

// Returns a text naming the path when the object or its Text is missing, so a failed comparison
// shows what was not found and the test does not crash on null.
std::string TextAt(eng::HeadlessGame& game, const std::string& path) {
  eng::Object* o = game.Find("/" + std::string(LocalGameService::kScreenName) + "/" + path);
  const eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr;
  return t ? t->text : "<none at " + path + ">";
}

TEST_F(LocalService, TheLeaderboardScreenListsTheRanksAndMarksTheSignedInAccount) {
  Open("Grace");
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(Post(600));
  // Ada signs in last, so hers is the row to be marked although Grace leads. Rows are numbered
  // from 1, as the ranks are.
  Open("Ada");
  ASSERT_TRUE(SignIn());
  ASSERT_TRUE(Post(300));
  service->ShowLeaderboardUI();
  Step(2);  // the board is read off the frame: the screen opens with the answer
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
  // Tiles are numbered from 0 in the order of the configuration. STEPS10 shows its fraction, ONCE
  // has no steps to show and reads "Locked", and STEPS3 reads "Unlocked" once its three steps are
  // made.
  EXPECT_EQ(TextAt(game, "Card/Tile0/Status/State"), "3 / 10");
  EXPECT_EQ(TextAt(game, "Card/Tile0/Description"), "Take 10 steps");
  EXPECT_EQ(TextAt(game, "Card/Tile1/Status/State"), "Locked");
  EXPECT_EQ(TextAt(game, "Card/Tile2/Status/State"), "Unlocked");
  EXPECT_EQ(TextAt(game, "Card/Subtitle"), "1 of 3 unlocked");
}

struct CloseCase {
  const char* name;
  // Performs one way of closing the screen that is open.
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
  // Called with no step after the leaderboard was asked for, so that request has not been answered
  // in a frame yet. Even so, only one screen may exist after the step.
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
                                // Clicks the button directly and not with a tap at its position,
                                // since a tap anywhere closes the screen and would not show that
                                // the button works.
                                g.Find("/GameServiceScreen/Card/CloseButton")->GetComponent<eng::Button>()->Click();
                              }}),
    [](const testing::TestParamInfo<CloseCase>& test) { return std::string(test.param.name); });

// What the menu does with the back key: it acts only when no screen over it holds the keys.
struct BackProbe : eng::Component {
  // Counts the presses the menu would have acted on.
  int heard = 0;
  void Update() override {
    const eng::Input& input = world().input();
    // Both conditions are needed: the key went down in this frame, and no screen above claims the
    // keys. The claim has to last through the frame in which the screen closes, or that same press
    // would count here.
    if (input.GetKeyDown("escape") && !input.keysHeldAbove()) ++heard;
  }
};

// Whichever updates first, the press that closes a screen is not also a back press below it.
TEST_F(LocalService, TheBackKeyThatClosesAScreenReachesNothingBelowIt) {
  Open();
  ASSERT_TRUE(SignIn());
  // Creating the probe before or after the screen changes which of the two comes first in the
  // world, and the result must be the same both ways.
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
    // The count is read with no Step after it, so PressKey itself must run the frame in which the
    // probe updates.
    game.PressKey("escape");  // no screen now: the menu's back
    EXPECT_EQ(probe->heard, 1) << probeFirst;
    // Removes this round's probe, so the next round has a single menu with a count starting at 0.
    game.world().Destroy(&probe->object());
  }
}

TEST(LocalServiceWords, TotalsAreWrittenIntoDescriptionsAndStepsReadAsAFraction) {
  // Every {total} in the text is replaced, not just the first.
  EXPECT_EQ(eng::local_service::Describe({"X", 25, "T", "Win {total} times, {total}!"}), "Win 25 times, 25!");
  EXPECT_EQ(eng::local_service::StepsText(3, 10), "3 / 10");
}

}  // namespace

// ---- a file that is locked, odd or big ------------------------------------------------------------

namespace trouble {

// Another program's hold on the service's file: a write transaction, open until Release.
struct Holder {
  SQLite::Database db;
  // BEGIN IMMEDIATE takes SQLite's write lock at once. A plain BEGIN would take none until the
  // first statement, and the service could still write.
  explicit Holder(const fs::path& file) : db(file.string(), SQLite::OPEN_READWRITE) { db.exec("BEGIN IMMEDIATE"); }
  // Nothing was changed in the transaction, so the commit only gives up the lock.
  void Release() { db.exec("COMMIT"); }
};

// Reads through a connection of its own, so it sees what is committed in the file and not what the
// service holds in memory. The query should yield one number, as only the first column of the
// first row is read.
int64_t Stored(const fs::path& file, const std::string& sql) {
  SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
  return db.execAndGet(sql).getInt64();
}

}  // namespace trouble

TEST_F(LocalService, WritesToALockedFileWaitInOrderAndArriveOnceItIsFree) {
  Open();
  ASSERT_TRUE(SignIn());
  const fs::path file = service->store()->file();
  // Taken after sign-in, so that only the three requests below meet the lock.
  trouble::Holder holder(file);
  std::vector<std::string> answers;
  service->ReportScore(700, "LB", [&](bool ok) { answers.push_back(ok ? "score" : "score failed"); });
  service->IncrementAchievement("STEPS10", 4, [&](bool ok) { answers.push_back(ok ? "4" : "4 failed"); });
  service->IncrementAchievement("STEPS10", 3, [&](bool ok) { answers.push_back(ok ? "3" : "3 failed"); });
  EXPECT_FALSE(service->Flush(300));  // still waiting for the lock, nothing dropped
  // Poll and frame are called by hand because Step expects Flush to succeed. The second Poll comes
  // a frame later, so an answer sent too early would have had its chance to arrive.
  service->Poll();
  game.StepFrames(1);
  service->Poll();
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(service->SaveProblem(), "another program is using the file");
  // 4 + 3 = 7 although neither write has reached the file: the views include the steps still
  // waiting.
  EXPECT_EQ(service->AchievementViews()->at(0).progress.steps, 7);  // the game sees its steps at once

  holder.Release();
  Step(2);
  // The answers come in the order of the requests, and none is reported as failed because of the
  // wait.
  EXPECT_EQ(answers, (std::vector<std::string>{"score", "4", "3"}));
  EXPECT_EQ(service->SaveProblem(), "");
  EXPECT_EQ(trouble::Stored(file, "SELECT score FROM scores"), 700);
  EXPECT_EQ(trouble::Stored(file, "SELECT steps FROM achievements WHERE achievement = 'STEPS10'"), 7);
  EXPECT_TRUE(game.log().Contains("saves again"));
}

struct OddFileCase {
  const char* name;
  std::vector<std::string> sql;  // run on a good file of the current layout
  // Whether the service should set the file aside and begin a new one; false means it goes on with
  // the file as it is.
  bool movedAside;
};

void PrintTo(const OddFileCase& c, std::ostream* os) { *os << c.name; }

class LocalServiceOddFile : public LocalService, public testing::WithParamInterface<OddFileCase> {};

TEST_P(LocalServiceOddFile, OnlyTheRealLayoutIsKeptAndAnythingElseIsMovedAsideForAFreshStart) {
  const fs::path file = game.dataFolder() / eng::LocalServiceStore::kFileName;
  { LocalGameService first(Config(game.dataFolder())); }
  {
    // The file was made by a service in the block above and is altered here with both closed again
    // before Open, which therefore meets the finished layout.
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    for (const std::string& sql : GetParam().sql) db.exec(sql);
  }
  Open();
  ASSERT_NE(service->store(), nullptr);
  EXPECT_EQ(!service->store()->damagedFileKept().empty(), GetParam().movedAside);
  ASSERT_TRUE(SignIn());
  // These run for kept and replaced files alike: whichever way was taken, the service must write
  // and read back. With the trigger left in place, the posted score would be deleted right after
  // its insert.
  EXPECT_TRUE(Post(50));
  EXPECT_TRUE(Increment("STEPS10", 2));
  EXPECT_EQ(Scores().at(0).value, 50);
}

// Only missing indexes are accepted. Each statement list drops the old object first because SQLite
// keeps tables, views and indexes under one set of names. The view can be read like the real table
// but not written, and a key on achievement alone would let only one account have progress on each
// achievement.
INSTANTIATE_TEST_SUITE_P(
    Files, LocalServiceOddFile,
    testing::Values(
        OddFileCase{"TheLayoutBeforeItsIndexes", {"DROP INDEX scores_rank", "DROP INDEX scores_reached"}, false},
        OddFileCase{"AViewNamedLikeATable",
                    {"DROP TABLE scores", "CREATE VIEW scores AS SELECT 'LB' AS leaderboard, '' AS user_id, 0 AS score, 0 AS reached"},
                    true},
        OddFileCase{"TablesWithoutTheirKeys",
                    {"DROP TABLE accounts", "CREATE TABLE accounts (user_id TEXT NOT NULL, name TEXT NOT NULL)"}, true},
        OddFileCase{"AnotherKey",
                    {"DROP TABLE achievements",
                     "CREATE TABLE achievements (achievement TEXT NOT NULL, user_id TEXT NOT NULL, steps INTEGER NOT NULL,"
                     " unlocked INTEGER NOT NULL, PRIMARY KEY (achievement))"},
                    true},
        OddFileCase{"ATriggerOnATable", {"CREATE TRIGGER wipe AFTER INSERT ON scores BEGIN DELETE FROM scores; END"}, true},
        OddFileCase{"ATableUnderAnIndexName", {"DROP INDEX scores_rank", "CREATE TABLE scores_rank (x)"}, true},
        OddFileCase{"OneTableMissing", {"DROP TABLE achievements"}, true}),
    [](const testing::TestParamInfo<OddFileCase>& test) { return std::string(test.param.name); });

struct StoredStepsCase {
  const char* name;
  std::string steps;  // as SQL
  std::string shown;
};

void PrintTo(const StoredStepsCase& c, std::ostream* os) { *os << c.name; }

class LocalServiceStoredSteps : public LocalService, public testing::WithParamInterface<StoredStepsCase> {};

TEST_P(LocalServiceStoredSteps, StepsAreReadWhole64BitsAndShownWithinTheirTotal) {
  Open();
  ASSERT_TRUE(SignIn());
  const std::string user = service->LocalUserId();
  {
    SQLite::Database db(service->store()->file().string(), SQLite::OPEN_READWRITE);
    // Written past the service's own checks, with unlocked left at 0, so an "Unlocked" on the
    // screen has to come from the steps. No steps were added before, so no row with this key is in
    // the way. The next Open reads the row anew.
    db.exec("INSERT INTO achievements VALUES ('STEPS10', '" + user + "', " + GetParam().steps + ", 0)");
  }
  Open();
  ASSERT_TRUE(SignIn());
  service->ShowAchievementsUI();
  Step();
  EXPECT_EQ(TextAt(game, "Card/Tile0/Status/State"), GetParam().shown);
}

// 4294967300 is 2^32 + 4 and would shrink to 4 if cut to 32 bits; 2147483651 is 2^31 + 3 and would
// turn negative. Both are beyond 10 and must show as unlocked. Negative steps show as 0, and so
// does text, which SQLite keeps as text in an integer column and reads as the number 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, LocalServiceStoredSteps,
    testing::Values(StoredStepsCase{"Plain", "7", "7 / 10"}, StoredStepsCase{"Past32Bits", "4294967300", "Unlocked"},
                    StoredStepsCase{"PastSigned32Bits", "2147483651", "Unlocked"},
                    StoredStepsCase{"Negative", "-2147483645", "0 / 10"}, StoredStepsCase{"Text", "'lots'", "0 / 10"}),
    [](const testing::TestParamInfo<StoredStepsCase>& test) { return std::string(test.param.name); });

TEST_F(LocalService, TheBoardReadsTheTopAndThePlayersNeighbourhoodNotEveryRow) {
  Open("Ada");
  ASSERT_TRUE(SignIn());
  const std::string ada = service->LocalUserId();
  ASSERT_TRUE(Post(1000));
  {
    SQLite::Database db(service->store()->file().string(), SQLite::OPEN_READWRITE);
    // 40 others: 19 above Ada, 21 below, one of each level with her (earlier above, later below).
    for (int i = 0; i < 40; ++i) {
      // Others 0 to 18 score 2000 to 2018, 19 and 20 score 1000 like Ada, and 21 to 39 score 479
      // down to 461. Twenty are thus ahead of her, which makes her number 21.
      const int score = i < 19 ? 2000 + i : i == 19 ? 1000 : i == 20 ? 1000 : 500 - i;
      // Settles the ties: 0 comes before Ada's own value and 1020, for other20, after it. Her
      // value must lie between the two for the ranks below to hold.
      const int reached = i == 19 ? 0 : 1000 + i;
      db.exec("INSERT INTO scores VALUES ('LB', 'other" + std::to_string(i) + "', " + std::to_string(score) + ", " +
              std::to_string(reached) + ")");
    }
  }
  const auto scores = Scores();
  std::vector<int> ranks;
  for (const auto& s : scores) ranks.push_back(s.rank);
  // The first five, then Ada's 21 with two neighbours on each side. Ranks 6 to 18 are left out,
  // yet the numbers remain those of the whole board.
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4, 5, 19, 20, 21, 22, 23}));
  ASSERT_EQ(scores.size(), 10u);
  EXPECT_EQ(scores[6].userId, "other19");  // level with Ada, reached first
  EXPECT_EQ(scores[7].userId, ada);
  EXPECT_EQ(scores[8].userId, "other20");  // level with Ada, reached later
  EXPECT_EQ(scores[0].value, 2018);
  service->ShowLeaderboardUI();
  Step(2);
  // All 41 players are counted, though only ten rows were loaded.
  EXPECT_TRUE(game.log().Contains("Leaderboard shown: 41 player(s); Ada is #21 with 1000"));
}
