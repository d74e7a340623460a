/*
 * Finds the buttons a press can reach and moves keyboard focus through a running test game. The
 * walks read the focus ring after each Tab, and both they and the button search report object
 * paths, so a caller can compare the two lists directly.
 */
#include "game/support/FocusWalk.h"

#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/SceneWalk.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"

namespace test {
namespace {

bool Within(const eng::Object* o, const eng::Object& ancestor) {
  for (; o; o = o->parent()) {
    if (o == &ancestor) return true;
  }
  return false;
}

std::string FocusedPath(eng::World& world) {
  eng::FocusNavigator& keys = eng::FocusNavigator::For(world);
  const eng::Object* o = keys.focused();
  // Focus without a visible ring counts as none, since a player could not see it.
  return keys.ringShown() && o ? o->Path() : std::string("<none>");
}

}  // namespace

std::vector<std::string> PressableButtons(eng::World& world) {
  std::vector<std::string> found;
  const eng::EventSystem& events = eng::EventSystem::For(world);
  eng::WalkObjects(world, [&](eng::Object& o) {
    const auto* button = o.GetComponent<eng::Button>();
    const auto* box = o.GetComponent<eng::RectTransform>();
    if (!button || !box || !button->isActiveAndEnabled() || !button->interactable) return;
    if (eng::CanvasGroup::GroupAlpha(o) < 0.01f) return;
    // The ray may hit a child of the button, or nothing. Within accepts the button and its
    // descendants, so a button covered by something else is left out.
    if (Within(events.RaycastUI(box->ScreenCenter()), o)) found.push_back(o.Path());
  });
  return found;
}

std::vector<std::string> TabWalk(eng::HeadlessGame& game, int presses) {
  std::vector<std::string> walked;
  for (int i = 0; i < presses; ++i) {
    game.PressKey("tab");
    walked.push_back(FocusedPath(game.world()));
  }
  return walked;
}

bool TabTo(eng::HeadlessGame& game, const std::string& path, int maxPresses) {
  for (int i = 0; i < maxPresses; ++i) {
    // Tab comes before the comparison, so a ring already on path moves on first.
    game.PressKey("tab");
    if (FocusedPath(game.world()) == path) return true;
  }
  return false;
}

std::shared_ptr<int> CountClicks(eng::World& world, const std::string& path) {
  auto clicks = std::make_shared<int>(0);
  world.Find(path)->GetComponent<eng::Button>()->AddListener([clicks] { ++*clicks; });
  return clicks;
}

}  // namespace test
