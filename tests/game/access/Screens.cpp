/*
 * Turns a screen's name into a running game that already shows that screen. OpenScreen splits the
 * name at its first slash: "Menu" leads to a MenuScreen, which replays a row of kMenuPresses, and
 * any other first half is looked up as a scene for a RoundScreen, with the second half as its
 * state. Both do all their stepping in the constructor, so the caller gets a game at rest on the
 * screen and carries on through game(). ScreenNames reads the same two tables, so a row added to
 * either is both listed and opened.
 */
#include "game/access/Screens.h"

#include <map>

#include "app/Scenes.h"
#include "game/menu/MenuHarness.h"
#include "game/minigames/MiniGameRun.h"
#include "menu/HeadlineCheck.h"
#include "menu/MenuManager.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "run/GameManager.h"
#include "run/MiniGame.h"

namespace access_test {
namespace {

using Before = std::function<void(eng::PrefStore&)>;

// The presses from the home screen that bring each menu screen up, by the controls' words.
const std::map<std::string, std::vector<std::string>> kMenuPresses = {
    {"Home", {}},
    {"HomeWithTip", {"Not now"}},
    {"PracticePopUp", {"Play"}},
    {"HowToPlay", {"How to play"}},
    {"Shop", {"Shop"}},
    {"ShopASkinToBuy", {"Shop", "Next"}},
    {"ShopAnOwnedSkin", {"Shop", "Next"}},
    {"YourData", {"How to play", "Your data"}},
    {"EraseMyData", {"How to play", "Your data", "Erase my data"}},
    {"Leaderboard", {"Leaderboard"}},
    {"Achievements", {"Achievements"}},
    {"HeadlineCheck", {"Start"}},
    {"Profile", {}},
};

class MenuScreen : public Screen {
 public:
  MenuScreen(const std::string& name, const Before& before) : menu_({.before = WithStore(name, before)}) {
    HeadlineCheck::ForgetPutOff();  // as a new start of the game: the offer is back
    menu_.Start();
    menu_.game.StepSeconds(0.5);
    // Half a second passes after each press, so that the next control has time to come up:
    // EraseMyData takes three presses and so 1.5 seconds after the first 0.5. at() throws for a
    // name without a row, which OpenScreen has ruled out by then.
    for (const std::string& press : kMenuPresses.at(name)) {
      menu_.Press(press);
      menu_.game.StepSeconds(0.5);
    }
    // Its row of presses is empty, because the profile is opened by clicking the first profile
    // button itself and not by a control's words.
    if (name == "Profile") {
      menu_.menu().profileButtons.at(0)->Click();
      menu_.game.StepSeconds(0.5);
    }
  }
  eng::HeadlessGame& game() override { return menu_.game; }

 private:
  // The shop's owned-skin screen needs a second skin bought: it has Wear and Sell.
  static Before WithStore(const std::string& name, const Before& before) {
    // ShopASkinToBuy and ShopAnOwnedSkin share the same presses; only this stored value tells them
    // apart. The caller's before runs last, so it can overwrite what is set here. Both captures
    // are copies, so the callback doesn't depend on the arguments living on.
    return [name, before](eng::PrefStore& prefs) {
      if (name == "ShopAnOwnedSkin") prefs.SetInt(keys::Skin(1), 1);
      if (before) before(prefs);
    };
  }

  menu_test::MenuHarness menu_;
};

enum class RoundState { Round, Paused, Won, Lost };

class RoundScreen : public Screen {
 public:
  RoundScreen(const eng::SceneDef& scene, RoundState state, const Before& before) : run_(scene.name, scene.build) {
    // The store has to be filled before StartPractice, so that the round starts with the caller's
    // settings.
    if (before) before(run_.game.prefs());
    MiniGame* round = run_.StartPractice<MiniGame>();
    run_.game.StepSeconds(1);  // past the instruction's entrance
    // With no round to steer, the game stays where it is; game() still works, but the asked state
    // is not reached.
    if (!round) return;
    if (state == RoundState::Paused) run_.manager()->PauseGame(true);
    if (state == RoundState::Won) round->Win();
    if (state == RoundState::Lost) round->Fail();
    // The results card's entrance, or the pause screen's.
    run_.game.StepSeconds(state == RoundState::Round ? 0 : 2);
  }
  eng::HeadlessGame& game() override { return run_.game; }

 private:
  minigame_test::MiniGameRun run_;
};

const std::map<std::string, RoundState> kRoundStates = {
    {"Round", RoundState::Round}, {"Paused", RoundState::Paused}, {"Won", RoundState::Won}, {"Lost", RoundState::Lost}};

}  // namespace

std::vector<std::string> MiniGameNames() {
  std::vector<std::string> names;
  const std::vector<eng::SceneDef> scenes = GameScenes();
  // Starts at 1 because the first scene in the list is not a mini-game.
  for (size_t i = 1; i < scenes.size(); ++i) names.push_back(scenes[i].name);
  return names;
}

std::vector<std::string> ScreenNames() {
  std::vector<std::string> names;
  // Both tables are maps, so names come sorted by key and not as written: the menu's first, then
  // for each mini-game Lost, Paused, Round, Won.
  for (const auto& [name, presses] : kMenuPresses) names.push_back("Menu/" + name);
  for (const std::string& game : MiniGameNames()) {
    for (const auto& [state, value] : kRoundStates) names.push_back(game + "/" + state);
  }
  return names;
}

std::unique_ptr<Screen> OpenScreen(const std::string& name, const Before& before) {
  const size_t slash = name.find('/');
  if (slash == std::string::npos) return nullptr;
  // "Shredder/Won" gives "Shredder" and "Won".
  const std::string first = name.substr(0, slash), second = name.substr(slash + 1);
  if (first == "Menu") {
    if (!kMenuPresses.contains(second)) return nullptr;
    return std::make_unique<MenuScreen>(second, before);
  }
  const auto state = kRoundStates.find(second);
  if (state == kRoundStates.end()) return nullptr;
  for (const eng::SceneDef& scene : GameScenes()) {
    if (scene.name == first) return std::make_unique<RoundScreen>(scene, state->second, before);
  }
  return nullptr;
}

void ForEachShownLabel(eng::World& world, float textScale, const ShownLabel& label) {
  for (eng::Canvas* canvas : eng::Canvas::Sorted(world)) {
    eng::WalkObjects(canvas->object(), [&](eng::Object& o) {
      // Returning false keeps the walk out of everything below a faded-out group. The checks
      // further down return true, since an object without a label to show can still have children
      // with one.
      if (eng::CanvasGroup::GroupAlpha(o) <= 0) return false;
      const auto* text = o.GetComponent<eng::Text>();
      const auto* box = o.GetComponent<eng::RectTransform>();
      if (!text || !box || !text->enabled() || text->text.empty() || text->color.a <= 0) return true;
      const auto* window = o.parent() ? o.parent()->GetComponent<eng::ScrollRect>() : nullptr;
      // Only the scroll content itself is passed over; labels beneath it are still visited.
      if (window && window->content.get() == &o) return true;
      std::vector<eng::LabelRun> runs;
      for (const eng::TextRun& run : text->runs()) runs.push_back({run.text, run.color, run.bold});
      // runs is a local of this visit, so a callback that wants to keep the runs has to copy them.
      label(o, *text, eng::LabelStyleFor(*text, box->ScreenRect(), box->ScreenScale(), 1, textScale), runs);
      return true;
    });
  }
}

}  // namespace access_test
