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
#include "platform/sdl/LabelPainter.h"
#include "platform/sdl/LabelSizing.h"

namespace eng {
class Object;
class PrefStore;
class Text;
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

// Each label a player sees on the world's canvases, as the renderer lays it out at textScale: its
// group not faded out, enabled, with words in a visible colour. A ticker's crawl is left out: its box
// is the track it moves through, not the room it has.
using ShownLabel = std::function<void(eng::Object&, const eng::Text&, const eng::LabelStyle&,
                                      const std::vector<eng::LabelRun>&)>;
void ForEachShownLabel(eng::World& world, float textScale, const ShownLabel& label);

}  // namespace access_test
