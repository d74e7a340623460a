#pragma once
// Walking a screen by keys as a keyboard player does: the buttons a player sees and can press now
// (shown, interactable, reached by a press at their centre), and Tab presses through them.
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

}  // namespace test
