// The game service as the menu brings it: one wrapper over every load, the sign-in notice, the
// player's name, and the leaderboard and achievements buttons.
#include <gtest/gtest.h>

#include "game/menu/MenuHarness.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "services/GooglePlayServices.h"

namespace {

using menu_test::MenuHarness;

// Looks the wrapper up anew at each call, so it still finds the survivor after a scene change. The
// result is dereferenced, so the object must exist.
GooglePlayServices& Services(MenuHarness& menu) {
  return *menu.world().FindComponent<GooglePlayServices>("/GooglePlayServices");
}

// The notice is the first child of the wrapper's root object. Gives null when there is no such
// root or it has no child.
eng::Object* Notice(MenuHarness& menu) {
  eng::Object* holder = menu.world().FindRoot("GooglePlayServices");
  return holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
}

TEST(GameServiceMenuTest, LoadingTheMenuTwiceLeavesOneWrapperAndSignsInOnce) {
  MenuHarness menu;
  menu.Start();
  menu.game.StepFrames(2);
  // The wrapper outlives the change of scene, so returning to the menu brings a second copy beside
  // it. That copy must go without signing in, which keeps the count at one.
  menu.Load(MenuHarness::kMiniGameScene);
  menu.Load(MenuHarness::kMenuScene);
  menu.game.StepFrames(2);  // the new copy starts and removes itself
  EXPECT_EQ(menu.CountRoots("GooglePlayServices"), 1);
  EXPECT_EQ(menu.client.Count("Authenticate"), 1);
  EXPECT_TRUE(Services(menu).loggedInState());
  // The survivor still answers the new menu's buttons.
  menu.Press("Leaderboard");
  EXPECT_EQ(menu.client.Count("ShowLeaderboardUI"), 1);
}

TEST(GameServiceMenuTest, SignedInTheMenuShowsTheAccountsName) {
  MenuHarness menu;
  menu.Start();
  // The sign-in has not been answered yet just after the start; two frames later the account's
  // name has replaced this text.
  EXPECT_EQ(menu.menu().profileNameTexts.at(0)->text, "Your profile");
  menu.game.StepFrames(2);
  EXPECT_EQ(menu.menu().profileNameTexts.at(0)->text, "Local Player");
  EXPECT_FALSE(Notice(menu)->activeSelf());
}

TEST(GameServiceMenuTest, AfterLogOutTheMenuShowsYourProfile) {
  MenuHarness menu;
  menu.Start();
  menu.game.StepFrames(2);
  Services(menu).LogOut();
  // No frame is stepped after LogOut, so the labels must change during the call, and all of them,
  // not just the first.
  for (const auto& label : menu.menu().profileNameTexts) EXPECT_EQ(label->text, "Your profile");
}

TEST(GameServiceMenuTest, AFailedSignInShowsTheNoticeAndTheServiceButtonsDoNothing) {
  MenuHarness menu;
  // Set before the start, because the menu signs in by itself during its first frames.
  menu.client.authenticateSucceeds = false;
  menu.Start();
  menu.game.StepFrames(2);
  EXPECT_EQ(menu.game.log().Count("Play login: False"), 1);
  ASSERT_NE(Notice(menu), nullptr);
  // Checks the parents as well: a notice that is active under an inactive parent would not be
  // seen.
  EXPECT_TRUE(Notice(menu)->activeInHierarchy());
  // An empty name stands where "Your profile" stood.
  EXPECT_EQ(menu.menu().profileNameTexts.at(0)->text, "");

  menu.Press("OK");
  EXPECT_FALSE(Notice(menu)->activeSelf());
  // The buttons can still be pressed after a failed sign-in, but no request may reach the client.
  menu.Press("Leaderboard");
  menu.Press("Achievements");
  menu.game.StepFrames(2);
  EXPECT_EQ(menu.client.Count("ShowLeaderboardUI"), 0);
  EXPECT_EQ(menu.client.Count("ShowAchievementsUI"), 0);
}

TEST(GameServiceMenuTest, TryAgainSignsInAgainAndASuccessPutsTheNoticeAway) {
  MenuHarness menu;
  menu.client.authenticateSucceeds = false;
  menu.Start();
  menu.game.StepFrames(2);
  ASSERT_TRUE(Notice(menu)->activeSelf());
  // Must change before the button is pressed, as the new attempt takes its result from this flag.
  // The first, failed attempt is counted too, hence two calls in all.
  menu.client.authenticateSucceeds = true;
  menu.Press("Try again");
  menu.game.StepFrames(2);
  EXPECT_EQ(menu.client.Count("Authenticate"), 2);
  EXPECT_TRUE(Services(menu).loggedInState());
  EXPECT_FALSE(Notice(menu)->activeSelf());
  EXPECT_EQ(menu.menu().profileNameTexts.at(0)->text, "Local Player");
}

TEST(GameServiceMenuTest, TheNoticeDoesNotFollowThePlayerIntoAMiniGame) {
  MenuHarness menu;
  menu.client.authenticateSucceeds = false;
  menu.Start();
  menu.game.StepFrames(2);
  ASSERT_TRUE(Notice(menu)->activeSelf());
  menu.Load(MenuHarness::kMiniGameScene);
  menu.game.StepFrames(1);
  // The wrapper is still found after the load, so its notice would stay on the screen if the
  // change of scene did not put it away.
  EXPECT_FALSE(Notice(menu)->activeSelf());
}

}  // namespace
