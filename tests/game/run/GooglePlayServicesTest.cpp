// The game-service wrapper as far as the run and the shop use it.
#include <gtest/gtest.h>

#include "game/support/RunHarness.h"
#include "services/GPGSIds.h"
#include "services/GooglePlayServices.h"

namespace {

using test::RunHarness;

GooglePlayServices* Services(RunHarness& run) {
  return run.game.world().FindComponent<GooglePlayServices>("/GooglePlayServices");
}

TEST(GooglePlayServicesTest, SignInIsAnsweredInALaterFrame) {
  RunHarness run;
  run.game.StepFrames(1);
  ASSERT_NE(Services(run), nullptr);
  EXPECT_EQ(run.client.Count("Authenticate"), 1);
  EXPECT_FALSE(Services(run)->loggedInState());
  run.game.StepFrames(1);
  EXPECT_TRUE(Services(run)->loggedInState());
  EXPECT_EQ(run.game.log().Count("Play login: True"), 1);
}

TEST(GooglePlayServicesTest, SignedOutOnlyAchievementReportsGoThrough) {
  RunHarness run;
  run.client.authenticateSucceeds = false;
  run.game.StepFrames(3);
  GooglePlayServices& services = *Services(run);
  EXPECT_EQ(run.game.log().Count("Play login: False"), 1);

  services.PostScore(1200);
  run.game.world().SendMessage(run.game.Find("/GooglePlayServices"), "LeaderBoard");
  run.game.world().SendMessage(run.game.Find("/GooglePlayServices"), "Achievements");
  services.IncrementAchiement(std::string(GPGSIds::achievement_the_avenger), 0);
  services.UnlockAchievement(std::string(GPGSIds::achievement_the_rich));

  EXPECT_EQ(run.client.Count("ReportScore"), 0);
  EXPECT_EQ(run.client.Count("ShowLeaderboardUI"), 0);
  EXPECT_EQ(run.client.Count("ShowAchievementsUI"), 0);
  EXPECT_EQ(run.client.Count("IncrementAchievement", std::string(GPGSIds::achievement_the_avenger)), 1);
  ASSERT_EQ(run.client.Count("ReportProgress", std::string(GPGSIds::achievement_the_rich)), 1);
  EXPECT_EQ(run.client.calls().back().amount, 100);
}

TEST(GooglePlayServicesTest, SignedInTheScoreGoesToTheWorldRanking) {
  RunHarness run;
  run.game.StepFrames(2);
  run.game.world().SendMessage(run.game.Find("/GooglePlayServices"), "PostScore", 1200);
  run.game.world().SendMessage(run.game.Find("/GooglePlayServices"), "LeaderBoard");
  ASSERT_EQ(run.client.Count("ReportScore", std::string(GPGSIds::leaderboard_world_ranking)), 1);
  EXPECT_EQ(run.client.calls()[1].amount, 1200);
  EXPECT_EQ(run.client.Count("ShowLeaderboardUI"), 1);
  EXPECT_FALSE(run.game.log().Contains("Post score to Google Play: "));
  run.game.StepFrames(2);
  EXPECT_EQ(run.game.log().Count("Post score to Google Play: True"), 1);
}

TEST(GooglePlayServicesTest, AMenuReloadLeavesOneWrapperAndOneSignIn) {
  RunHarness run;
  run.StartRun();
  run.manager()->QuitToMenu();
  run.game.StepFrames(3);
  ASSERT_EQ(run.game.world().activeSceneIndex(), 0);
  int wrappers = 0;
  for (const auto* roots : {&run.game.world().keptRoots(), &run.game.world().sceneRoots()}) {
    for (const auto& root : *roots) wrappers += root->GetComponent<GooglePlayServices>() ? 1 : 0;
  }
  EXPECT_EQ(wrappers, 1);
  EXPECT_EQ(run.client.Count("Authenticate"), 1);
}

TEST(GooglePlayServicesTest, WithoutAClientRequestsAreLoggedAndSkipped) {
  RunHarness run({.gameService = false});
  eng::Object& holder = run.game.world().CreateObject("GooglePlayServices");
  GooglePlayServices& services = holder.AddComponent<GooglePlayServices>();
  run.game.StepFrames(1);
  services.IncrementAchiement(std::string(GPGSIds::achievement_never_give_up), 1);
  EXPECT_TRUE(run.game.log().Contains("No game-service client: sign-in skipped"));
  EXPECT_TRUE(run.game.log().Contains("No game-service client: achievement report skipped"));
}

}  // namespace
