// Every control of each menu screen reached by Tab and pressed by Enter, as a keyboard or switch
// player reaches it; and the up and down arrows, a round's tester keys, start nothing here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/menu/MenuHarness.h"
#include "game/support/FocusWalk.h"
#include "platform/ui/Button.h"

namespace {

using menu_test::MenuHarness;

struct MenuScreen {
  const char* name;
  std::vector<const char*> presses;  // from the home screen
};

const MenuScreen kScreens[] = {
    {"Home", {}},
    {"PracticePopUp", {"Play"}},
    {"HowToPlay", {"How to play"}},
    {"Settings", {"Settings"}},
    {"Shop", {"Shop"}},
    {"ShopASkinToBuy", {"Shop", "Next"}},
    {"YourData", {"How to play", "Your data"}},
    {"EraseMyData", {"How to play", "Your data", "Erase my data"}},
    {"Leaderboard", {"Leaderboard"}},
    {"Achievements", {"Achievements"}},
};

void Open(MenuHarness& menu, const MenuScreen& screen) {
  menu.Start();
  menu.game.StepSeconds(0.5);
  for (const char* press : screen.presses) {
    menu.Press(press);
    menu.game.StepSeconds(0.5);
  }
}

class MenuFocusWalkTest : public ::testing::TestWithParam<MenuScreen> {};

TEST_P(MenuFocusWalkTest, TabReachesEveryControlAndEnterPressesIt) {
  const MenuScreen& screen = GetParam();
  test::ExpectTabReachesAndEnterPressesEveryButton<MenuHarness>([&screen](MenuHarness& menu) { Open(menu, screen); });
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, MenuFocusWalkTest, ::testing::ValuesIn(kScreens),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(MenuKeysTest, UpAndDownOnlyMoveTheRingInTheMenu) {
  MenuHarness menu;
  menu.Start();
  menu.game.StepSeconds(0.5);
  for (const char* key : {"up", "down", "up", "down"}) menu.game.PressKey(key);
  menu.game.StepSeconds(1);
  EXPECT_EQ(menu.world().activeSceneIndex(), MenuHarness::kMenuScene);
  EXPECT_EQ(menu.game.log().Count("You won the minigame!"), 0);
  EXPECT_EQ(menu.game.log().Count("You failed the minigame!"), 0);
}

}  // namespace
