#pragma once
// Every screen a player meets, each opened in a harness of its own as a player reaches it: the menu's
// screens and panels, the headline check, the service screens, the pause screen, and each mini-game's
// round and both of its results cards. The accessibility tests look at each in turn.
//
//   for (const std::string& name : access_test::ScreenNames()) {
//     auto screen = access_test::OpenScreen(name);
//     Look(screen->game().world());
//   }
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessGame.h"

namespace eng {
class PrefStore;
}  // namespace eng

namespace access_test {

class Screen {
 public:
  virtual ~Screen() = default;
  virtual eng::HeadlessGame& game() = 0;
};

// "Menu/Home", "Menu/Shop", ..., "Run/Paused", ..., "Shredder/Round", "Shredder/Won", "Shredder/Lost", ...
std::vector<std::string> ScreenNames();
// The names of the build's mini-game scenes, in the scene list's order.
std::vector<std::string> MiniGameNames();

// Opens the named screen; before runs on the store before anything is built. nullptr for a name not
// in ScreenNames().
std::unique_ptr<Screen> OpenScreen(const std::string& name, const std::function<void(eng::PrefStore&)>& before = {});

}  // namespace access_test
