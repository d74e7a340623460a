// The game-service wrapper: sign-in and its notice, the stored name, sign-out, score posts with the
// champion check, the screens, and achievement reports, against the recording client.
#include <gtest/gtest.h>

#include "game/support/RunHarness.h"
#include "platform/store/PrefStore.h"
#include "profile/PrefKeys.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayServices.h"

namespace {

using test::RunHarness;

// The wrapper runs inside the headless game against a client that records its calls, so a test
// sets how the client will answer, steps frames, and then checks calls, log lines and stored
// names. Answers arrive in a later frame than the request, which is why frames are stepped between
// an action and its result. The wrapper signs in during the first frame, so a test that wants
// sign-in to fail sets that before stepping. A successful post leads on to loading the ranking,
// and that to the champion unlock.
const std::string kChampion(GPGSIds::achievement_champion);
const std::string kRanking(GPGSIds::leaderboard_world_ranking);

// Looks the wrapper up by path on each call. Callers mostly dereference the result directly, so
// the object must already be in the world.
GooglePlayServices* Services(RunHarness& run) {
  return run.game.world().FindComponent<GooglePlayServices>("/GooglePlayServices");
}

TEST(GooglePlayServicesTest, StartSwitchesOffDebugLoggingActivatesAndSignsInAnsweredInALaterFrame) {
  RunHarness run;
  run.game.StepFrames(1);
  ASSERT_NE(Services(run), nullptr);
  // Guards the three indexed reads below; the order matters, as logging is switched off and the
  // client activated before sign-in is asked for.
  ASSERT_GE(run.client.calls().size(), 3u);
  EXPECT_EQ(run.client.calls()[0].operation, "DisableDebugLog");
  EXPECT_EQ(run.client.calls()[1].operation, "Activate");
  EXPECT_EQ(run.client.calls()[2].operation, "Authenticate");
  // The request has gone out but its answer has not arrived; the next frame delivers it.
  EXPECT_FALSE(Services(run)->loggedInState());
  run.game.StepFrames(1);
  EXPECT_TRUE(Services(run)->loggedInState());
  EXPECT_EQ(run.game.log().Count("Play login: True"), 1);
  EXPECT_EQ(run.game.prefs().GetString(keys::LocalPlayerName, "?"), "Local Player");
}

TEST(GooglePlayServicesTest, AFailedSignInShowsTheNoticeLogsFalseAndStoresTheEmptyName) {
  RunHarness run;
  // Has to be set before the first frame, since that frame already sends the sign-in.
  run.client.authenticateSucceeds = false;
  run.game.StepFrames(3);
  // The harness builds the wrapper as the menu does, its sign-in notice the first child.
  eng::Object* notice = run.game.world().FindRoot("GooglePlayServices")->GetChild(0);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->name(), "SignInNotice");
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(run.game.log().Count("Play login: False"), 1);
  EXPECT_FALSE(Services(run)->loggedInState());
  // Tells a name stored as empty from a name never stored, for which the read below would give the
  // fallback "?".
  EXPECT_TRUE(run.game.prefs().HasKey(keys::LocalPlayerName));
  EXPECT_EQ(run.game.prefs().GetString(keys::LocalPlayerName, "?"), "");

  // A retry that works puts the notice away.
  run.client.authenticateSucceeds = true;
  // The wrapper can be asked again after a failure; the two frames let the new answer arrive.
  Services(run)->LogIn();
  run.game.StepFrames(2);
  EXPECT_TRUE(Services(run)->loggedInState());
  EXPECT_FALSE(notice->activeSelf());
}

TEST(GooglePlayServicesTest, SignedOutOnlyAchievementReportsGoThroughAndAZeroIncrementIsSent) {
  RunHarness run;
  run.client.authenticateSucceeds = false;
  run.game.StepFrames(3);
  GooglePlayServices& services = *Services(run);

  services.PostScore(1200);
  // The screens are asked for by message name, not by a direct call, so renaming these methods
  // would break the callers that use the names.
  run.game.world().SendMessage(run.game.Find("/GooglePlayServices"), "LeaderBoard");
  run.game.world().SendMessage(run.game.Find("/GooglePlayServices"), "Achievements");
  services.IncrementAchiement(std::string(GPGSIds::achievement_the_avenger), 0);
  services.UnlockAchievement(std::string(GPGSIds::achievement_the_rich));

  EXPECT_EQ(run.client.Count("ReportScore"), 0);
  EXPECT_EQ(run.client.Count("ShowLeaderboardUI"), 0);
  EXPECT_EQ(run.client.Count("ShowAchievementsUI"), 0);
  ASSERT_EQ(run.client.Count("IncrementAchievement", std::string(GPGSIds::achievement_the_avenger)), 1);
  // An increment of zero is passed on as it is, not dropped as having no effect.
  EXPECT_EQ(run.client.Last("IncrementAchievement")->amount, 0);
  ASSERT_EQ(run.client.Count("ReportProgress", std::string(GPGSIds::achievement_the_rich)), 1);
  // An unlock has no call of its own on the client: it is reported as progress of 100.
  EXPECT_EQ(run.client.Last("ReportProgress")->amount, 100);
}

// The score of a run played after a failed sign-in reaches a client that keeps it until a later
// sign-in succeeds; the screens stay shut while nobody is signed in.
TEST(GooglePlayServicesTest, SignedOutAScoreGoesToAClientThatKeepsItForALaterSignIn) {
  RunHarness run;
  run.client.authenticateSucceeds = false;
  // The one difference from the signed-out case above: with this flag the score is sent on despite
  // the failed sign-in, while the leaderboard stays shut.
  run.client.keepsReports = true;
  run.game.StepFrames(3);
  GooglePlayServices& services = *Services(run);
  services.PostScore(900);
  run.game.world().SendMessage(run.game.Find("/GooglePlayServices"), "LeaderBoard");
  ASSERT_EQ(run.client.Count("ReportScore", kRanking), 1);
  EXPECT_EQ(run.client.Last("ReportScore")->amount, 900);
  EXPECT_EQ(run.client.Count("ShowLeaderboardUI"), 0);
}

TEST(GooglePlayServicesTest, SignedInTheScoreGoesToTheWorldRankingAndTheScreensOpen) {
  RunHarness run;
  run.game.StepFrames(2);
  run.game.world().SendMessage(run.game.Find("/GooglePlayServices"), "PostScore", 1200);
  run.game.world().SendMessage(run.game.Find("/GooglePlayServices"), "LeaderBoard");
  run.game.world().SendMessage(run.game.Find("/GooglePlayServices"), "Achievements");
  ASSERT_EQ(run.client.Count("ReportScore", kRanking), 1);
  EXPECT_EQ(run.client.Last("ReportScore")->amount, 1200);
  EXPECT_EQ(run.client.Count("ShowLeaderboardUI"), 1);
  EXPECT_EQ(run.client.Count("ShowAchievementsUI"), 1);
  // The post is already recorded, but its result is logged when the answer comes in a later frame.
  EXPECT_FALSE(run.game.log().Contains("Post score to Google Play: "));
  run.game.StepFrames(2);
  EXPECT_EQ(run.game.log().Count("Post score to Google Play: True"), 1);
}

// ---- the champion check -------------------------------------------------------------------------

struct ChampionCase {
  const char* name;
  // Each entry gives the user's id, the rank and the score; "local-1" is the signed-in user.
  std::vector<eng::LeaderboardQuery::Score> scores;
  bool postSucceeds = true;
  bool scoresLoad = true;
  // The expected number of champion reports. It follows two fields with defaults, so a row must
  // spell out both flags to reach it; a row that stops early would expect 0.
  int unlocks;
};

// GoogleTest prints the parameter through this, so a failure shows the case's name instead of raw
// bytes.
void PrintTo(const ChampionCase& c, std::ostream* os) { *os << c.name; }

class ChampionTest : public testing::TestWithParam<ChampionCase> {};

TEST_P(ChampionTest, UnlocksForEveryScoreOfTheLocalUserAtRankOne) {
  const ChampionCase& c = GetParam();
  RunHarness run;
  run.client.reportsSucceed = c.postSucceeds;
  run.client.scoresLoad = c.scoresLoad;
  run.client.leaderboardScores = c.scores;
  // Sign-in has to be answered first, or the post would be held back as signed out.
  run.game.StepFrames(2);
  Services(run)->PostScore(900);
  // Leaves time for the chain of answers: the post's result first, then the loaded scores, then
  // the unlock.
  run.game.StepFrames(6);
  EXPECT_EQ(run.client.Count("ReportProgress", kChampion), c.unlocks);
  EXPECT_EQ(run.game.log().Count(std::string("Post score to Google Play: ") + (c.postSucceeds ? "True" : "False")), 1);
  // The check runs only after a post that went through, on the world ranking.
  EXPECT_EQ(run.client.Count("LoadScores", kRanking), c.postSucceeds ? 1 : 0);
}

// An unlock needs both the local user's id and rank one: "local-1" at rank 2 gives 0, and so does
// "local-2" at rank 1. Two matching entries give 2, as the check does not stop at the first. The
// last two rows hold a matching score yet expect 0, because the load or the post fails. The names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Scores, ChampionTest,
    testing::Values(ChampionCase{"LocalUserFirst", {{"local-1", 1, 900}, {"local-2", 2, 600}}, true, true, 1},
                    ChampionCase{"LocalUserSecond", {{"local-2", 1, 1500}, {"local-1", 2, 900}}, true, true, 0},
                    ChampionCase{"SomeoneElseFirst", {{"local-2", 1, 1500}}, true, true, 0},
                    ChampionCase{"TwoMatchesUnlockTwice", {{"local-1", 1, 900}, {"local-1", 1, 900}}, true, true, 2},
                    ChampionCase{"ScoresDoNotLoad", {{"local-1", 1, 900}}, true, false, 0},
                    ChampionCase{"PostFails", {{"local-1", 1, 900}}, false, true, 0}),
    [](const testing::TestParamInfo<ChampionCase>& test) { return std::string(test.param.name); });

// ---- sign-out ------------------------------------------------------------------------------------

TEST(GooglePlayServicesTest, LogOutWhileSignedOutChangesNothingNotEvenTheStoredName) {
  RunHarness run;
  run.client.authenticateSucceeds = false;
  run.game.StepFrames(3);
  // The failed sign-in has already stored a name, so a different one is put in its place to reveal
  // any write by LogOut.
  run.game.prefs().SetString(keys::LocalPlayerName, "Ada");
  Services(run)->LogOut();
  EXPECT_EQ(run.client.Count("SignOut"), 0);
  EXPECT_EQ(run.game.prefs().GetString(keys::LocalPlayerName, "?"), "Ada");
}

TEST(GooglePlayServicesTest, LogOutSignsOutAndStoresYourProfile) {
  RunHarness run;
  run.game.StepFrames(2);
  Services(run)->LogOut();
  EXPECT_EQ(run.client.Count("SignOut"), 1);
  EXPECT_FALSE(Services(run)->loggedInState());
  EXPECT_EQ(run.game.prefs().GetString(keys::LocalPlayerName, "?"), "Your profile");
  // The sign-out holds for later requests too: this score never reaches the client.
  Services(run)->PostScore(300);
  EXPECT_EQ(run.client.Count("ReportScore"), 0);
}

// ---- one wrapper ---------------------------------------------------------------------------------

TEST(GooglePlayServicesTest, AMenuReloadLeavesOneWrapperAndOneSignIn) {
  RunHarness run;
  run.StartRun();
  run.manager()->QuitToMenu();
  run.game.StepFrames(3);
  ASSERT_EQ(run.game.world().activeSceneIndex(), 0);
  int wrappers = 0;
  // A reloaded menu could bring a second wrapper among the scene's roots while the first is kept
  // across scenes, so both lists are counted.
  for (const auto* roots : {&run.game.world().keptRoots(), &run.game.world().sceneRoots()}) {
    for (const auto& root : *roots) wrappers += root->GetComponent<GooglePlayServices>() ? 1 : 0;
  }
  EXPECT_EQ(wrappers, 1);
  // A second sign-in would show that a duplicate had started before it was removed, even if one
  // wrapper is left.
  EXPECT_EQ(run.client.Count("Authenticate"), 1);
}

TEST(GooglePlayServicesTest, WithoutAClientRequestsAreLoggedAndSkipped) {
  // With no client in the harness, the test adds the wrapper itself and steps one frame so that
  // its start runs and tries to sign in.
  RunHarness run({.gameService = false});
  eng::Object& holder = run.game.world().CreateObject("GooglePlayServices");
  GooglePlayServices& services = holder.AddComponent<GooglePlayServices>();
  run.game.StepFrames(1);
  services.IncrementAchiement(std::string(GPGSIds::achievement_never_give_up), 1);
  EXPECT_TRUE(run.game.log().Contains("No game-service client: sign-in skipped"));
  EXPECT_TRUE(run.game.log().Contains("No game-service client: achievement report skipped"));
}

}  // namespace
