#pragma once
// Walking a screen by keys as a keyboard player does: the buttons a player sees and can press now
// (shown, interactable, reached by a press at their centre), and Tab presses through them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/headless/HeadlessGame.h"

namespace test {

// The paths of the shown, interactable buttons that a touch at their centre would press.
std::vector<std::string> PressableButtons(eng::World& world);
// Presses Tab `presses` times; the paths the ring stood on after each press.
std::vector<std::string> TabWalk(eng::HeadlessGame& game, int presses);
// Presses Tab until the ring stands on the button at path (at most maxPresses); whether it did.
bool TabTo(eng::HeadlessGame& game, const std::string& path, int maxPresses);
// Clicks counted on the button at path from now on (it must be there).
std::shared_ptr<int> CountClicks(eng::World& world, const std::string& path);

// Every pressable button of the screen that open() brings up takes focus within one walk of Tab
// through them, focus goes nowhere else, and Enter presses each one; each press in a harness of its
// own, as a press may leave the screen.
template <class Harness>
void ExpectTabReachesAndEnterPressesEveryButton(const std::function<void(Harness&)>& open) {
  std::vector<std::string> buttons;
  {
    Harness h;
    open(h);
    buttons = PressableButtons(h.game.world());
    ASSERT_FALSE(buttons.empty());
    const std::vector<std::string> walked = TabWalk(h.game, static_cast<int>(buttons.size()));
    for (const std::string& path : buttons) {
      EXPECT_NE(std::find(walked.begin(), walked.end(), path), walked.end()) << path << " never takes focus";
    }
    for (const std::string& path : walked) {
      EXPECT_NE(std::find(buttons.begin(), buttons.end(), path), buttons.end()) << "focus on " << path << ", not pressable";
    }
  }
  for (const std::string& path : buttons) {
    Harness h;
    open(h);
    ASSERT_TRUE(TabTo(h.game, path, static_cast<int>(buttons.size()) + 1)) << path;
    const std::shared_ptr<int> clicks = CountClicks(h.game.world(), path);
    h.game.PressKey("return");
    EXPECT_EQ(*clicks, 1) << path;
  }
}

}  // namespace test
