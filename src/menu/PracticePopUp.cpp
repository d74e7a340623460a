/*
 * Builds the practice pop-up and wires its controls to the menu and the run controller. The
 * mini-game buttons come from the world's scene list, so a new scene gets its button without a
 * change here. Each button also registers a star with PracticeSuggestions, which sits on the
 * pop-up itself. Listeners hold a Ref to the menu and a scene number, and look up the run
 * controller only when pressed.
 */
#include "menu/PracticePopUp.h"

#include <algorithm>
#include <string>

#include "menu/MenuManager.h"
#include "menu/MenuWidgets.h"
#include "menu/CheckMarks.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "names/Palette.h"
#include "platform/i18n/Marks.h"

namespace {

using eng::Vec2;
using Ui = eng::UiBuilder;

constexpr Vec2 kCardSize{1580, 900};
constexpr int kColumns = 3;

// Shows the hidden run controller and starts a practice game of scene.
void StartPractice(MenuManager& menu, int scene) {
  // The click sounds even when there turns out to be no controller to start.
  menu.ButtonClickSound();
  eng::Object* manager = menu.globalManager.get();
  if (!manager) {
    eng::Log::Warning("No run controller in the menu: practice starts nothing");
    return;
  }
  // The controller is hidden until a run or practice starts, so it is shown before the game is
  // asked for.
  manager->SetActive(true);
  if (GameManager* run = manager->GetComponent<GameManager>()) {
    run->NewPracticeGame(scene);
  } else {
    eng::Log::Warning("No GameManager on " + manager->Path() + ": practice starts nothing");
  }
}

// One control per mini-game, in lines of three, centred line by line.
void BuildGameButtons(Ui& ui, eng::Object& card, eng::Ref<MenuManager> owner, const MenuContent& content,
                      const MenuArt& art, PracticeSuggestions& suggestions) {
  eng::World& world = ui.world();
  // Scene 0 is not a mini-game and gets no button; max keeps the count at zero when the world has
  // no scenes at all.
  const int games = std::max(0, world.sceneCount() - 1);
  // Rounds up, so a part-filled line counts as a row: 8 games give (8 + 2) / 3 = 3 rows. Up to
  // three rows stand 150 apart, and more rows share 450 between them.
  const int rows = (games + kColumns - 1) / kColumns;
  const float pitch = rows > 3 ? 450.0f / static_cast<float>(rows) : 150.0f;
  for (int i = 0; i < games; ++i) {
    const int scene = i + 1;
    const int column = i % kColumns, line = i / kColumns;
    // The last line may be short and is centred on its own count. With 8 games it holds 2, so x is
    // (0 - 0.5) * 490 = -245 and then 245, at y 130 - 2 * 150 = -170.
    const int inLine = std::min(kColumns, games - line * kColumns);
    const float x = (static_cast<float>(column) - (static_cast<float>(inLine) - 1) / 2) * 490;
    const float y = 130 - static_cast<float>(line) * pitch;
    // Some names take two lines, so none of these pills has the gloss that would cross them.
    eng::Button& button = ui.Pill("Practice" + std::to_string(scene), card, art.tealPlain, art.tealPressed,
                                  content.MiniGameTitle(world.SceneName(scene)), 40, {x, y}, {460, 130});
    eng::Image& star = ui.Picture("Suggested", button.object(), art.star, {-205, 45}, {64, 64});
    // Stored under the scene's name rather than its number, the key by which a suggestion finds
    // its star.
    suggestions.badges.push_back({world.SceneName(scene), &star.object()});
    button.AddListener([owner, scene] {
      if (MenuManager* m = owner.get()) StartPractice(*m, scene);
    });
  }
  if (games == 0)
    ui.Label("Empty", card, N_("No mini-games in this build yet."), 40, palette::Ink, {0, 0}, {1200, 80}, false);
}

}  // namespace

void BuildPracticePopUp(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuContent& content,
                        const MenuArt& art) {
  eng::Object* card = nullptr;
  eng::Object& popUp = PopUp(ui, canvas, "PracticePopUp", kCardSize, art.panel, card);
  eng::Ref<MenuManager> owner(&menu);
  menu.practiceHeadline =
      &ui.Label("Headline", *card, N_("Practice first?"), 72, palette::Teal, {0, 350}, {1200, 100}, true);
  ui.Label("Body", *card, N_("Try any mini-game on its own, with no lives to lose."), 40, palette::Ink, {0, 262},
           {1400, 70}, false);
  CloseButton(ui, *card, kCardSize, popUp, art, owner);

  // Added to the pop-up, not the card, so its OnEnable runs each time the pop-up is shown. The
  // legend and the badges are filled in below while the pop-up is still hidden.
  PracticeSuggestions& suggestions = popUp.AddComponent<PracticeSuggestions>();
  eng::Object& legend = ui.Box("SuggestedLegend", *card, {-560, 350}, {400, 90});
  ui.Picture("Star", legend, art.star, {-165, 0}, {56, 56});
  ui.Label("Words", legend, N_("For what your headline check missed"), 28, palette::Ink, {35, 0}, {320, 90}, false,
           eng::TextAlign::Left);
  suggestions.legend = &legend;
  BuildGameButtons(ui, *card, owner, content, art, suggestions);

  eng::Button& full =
      ui.Pill("FullRunButton", *card, art.orange, art.orangePressed, N_("Play a full run"), 48, {0, -335}, {560, 140});
  full.AddListener([owner] {
    if (MenuManager* m = owner.get()) m->PressMainPlayBtn();
  });
  menu.practicePopUp = &popUp;
  // Joining this list is what lets Back close the pop-up; the place in the list sets its turn.
  menu.panels.push_back(&popUp);
}
