/*
 * Turns the table of rows into widgets and keeps their words current. BuildSettingsPanel copies
 * the table into the panel, builds one box per row and collects the text that shows its choice, so
 * rows[i] and values[i] belong together. A press carries that index and a step of -1 or 1 to Step,
 * which asks the row for its current choice, stores a different one and rewrites the values. No
 * choice is kept here: Refresh asks the rows again each time.
 */
#include "menu/SettingsPanel.h"

#include <algorithm>

#include "menu/MenuLayout.h"
#include "menu/MenuManager.h"
#include "menu/MenuWidgets.h"
#include "names/Palette.h"
#include "platform/i18n/Marks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using eng::Vec2;
using Ui = eng::UiBuilder;

// Beside How to play (which ends at x 420), clear of the leaderboard (from 640).
constexpr Vec2 kGearAt{menu_layout::At(530, 100)};
constexpr Vec2 kGearSize{130, 130};

// Room is left under the rows and beside them for larger text.
constexpr Vec2 kCardSize{1700, 1040};  // five rows a column and the note under them
// Rows are 800 wide, so a column centred at 420 spans 20 to 820, inside the card's half width of
// 850.
constexpr float kColumnX = 420;
constexpr float kFirstRowY = 250;
// With 130-high rows this leaves 10 between them. The fifth row is centred at 250 - 4 * 140 = -310
// and ends at -375, above the note's top edge at -420.
constexpr float kRowPitch = 140;
constexpr Vec2 kArrowSize{120, 120};
constexpr Vec2 kToggleSize{360, 120};
// Offsets from the row's centre. The 170-wide value spans 105 to 275, leaving 5 on each side
// before the arrows.
constexpr float kPreviousX = 40;
constexpr float kValueX = 190;
constexpr float kNextX = 340;

// A word for scripts and screen readers on a button that shows only a picture.
void Name(Ui& ui, eng::Button& button, const std::string& words) {
  ui.Label("Caption", button.object(), words, 36, palette::Ink, {0, 0}, {1, 1}, false).color = palette::Ink.WithAlpha(0);
}

// Returns the text that Refresh will fill: the toggle's own caption, or the value between the two
// arrows.
eng::Text& BuildRow(Ui& ui, eng::Object& card, const SettingsRow& row, Vec2 at, const MenuArt& art,
                    eng::Ref<MenuManager> owner, eng::Ref<SettingsPanel> panel, size_t index) {
  eng::Object& box = ui.Box(row.name, card, at, {800, 130});
  ui.Label("Label", box, row.label, 40, palette::Ink, {-205, 0}, {380, 110}, true, eng::TextAlign::Left);
  // Makes the listener for one button. It keeps the row's index, not a pointer to the row, and
  // does nothing for a menu or panel that is gone.
  auto press = [owner, panel, index](int step) {
    return [owner, panel, index, step] {
      if (MenuManager* m = owner.get()) m->ButtonClickSound();
      if (SettingsPanel* p = panel.get()) p->Step(index, step);
    };
  };
  if (row.toggle) {
    eng::Button& toggle = ui.Pill("Toggle", box, art.teal, art.tealPressed, "", 44, {kValueX, 0}, kToggleSize);
    toggle.AddListener(press(1));
    // Pill was given an empty caption; its text is where the state is written.
    return *toggle.object().GetComponentInChildren<eng::Text>(true);
  }
  eng::Button& previous = ui.Button("Previous", box, art.arrowLeft, art.arrowLeftPressed, {kPreviousX, 0}, kArrowSize);
  Name(ui, previous, row.previousName);
  previous.AddListener(press(-1));
  eng::Text& value = ui.Label("Value", box, "", 40, palette::Ink, {kValueX, 0}, {170, 110}, true);
  value.minFontSize = 28;
  eng::Button& next = ui.Button("Next", box, art.arrowRight, art.arrowRightPressed, {kNextX, 0}, kArrowSize);
  Name(ui, next, row.nextName);
  next.AddListener(press(1));
  return value;
}

}  // namespace

void SettingsPanel::Step(size_t row, int step) {
  if (row >= rows.size()) return;
  const SettingsRow& r = rows[row];
  const int now = r.current(world());
  // A toggle ignores step and wraps, 1 to 0 with two choices; other rows stop at the ends. Both
  // forms need a count of at least 1.
  const int chosen = r.toggle ? (now + 1) % r.count : std::clamp(now + step, 0, r.count - 1);
  // At an end, say choice 4 of 5 stepped by 1, the clamp gives 4 again and nothing is stored.
  if (chosen != now) r.choose(world(), chosen);
  Refresh();
}

void SettingsPanel::Refresh() {
  // Bounded by both lists, so a call before they are filled does nothing.
  for (size_t i = 0; i < rows.size() && i < values.size(); ++i) {
    if (eng::Text* value = values[i].get()) value->SetText(rows[i].words(rows[i].current(world())));
  }
}

void SettingsPanel::OnEnable() { Refresh(); }

void BuildSettingsPanel(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art, eng::Object& homeView) {
  eng::Ref<MenuManager> owner(&menu);
  eng::Object* card = nullptr;
  eng::Object& popUp = PopUp(ui, canvas, "SettingsPanel", kCardSize, art.panel, card);
  SettingsPanel& panel = popUp.AddComponent<SettingsPanel>();
  panel.rows = SettingsRows();
  // TRANSLATORS: the settings panel's title, and the name of the gear that opens it.
  ui.Label("Headline", *card, N_("Settings"), 72, palette::Teal, {0, kCardSize.y / 2 - 80}, {1000, 100}, true);
  CloseButton(ui, *card, kCardSize, popUp, art, owner);

  // The first half of the rows on the left, the rest on the right.
  const size_t perColumn = (panel.rows.size() + 1) / 2;
  std::string notes;
  for (size_t i = 0; i < panel.rows.size(); ++i) {
    const float x = i < perColumn ? -kColumnX : kColumnX;
    // The remainder restarts the height for the second column: of nine rows, five go left, and row
    // 5 is back at 250.
    const float y = kFirstRowY - kRowPitch * static_cast<float>(i % perColumn);
    // Appended in row order, which keeps values in step with rows.
    panel.values.push_back(&BuildRow(ui, *card, panel.rows[i], {x, y}, art, owner, &panel, i));
    if (!panel.rows[i].note.empty()) notes += (notes.empty() ? "" : "\n") + panel.rows[i].note;
  }
  ui.Label("Note", *card, notes, 36, palette::Ink, {0, -kCardSize.y / 2 + 70}, {1500, 60}, false);

  eng::Button& gear = ui.Button("SettingsButton", homeView, art.settings, nullptr, kGearAt, kGearSize);
  eng::UiBuilder::SinkWhilePressed(gear.object());
  Name(ui, gear, N_("Settings"));
  eng::Ref<eng::Object> target(&popUp);
  gear.AddListener([owner, target] {
    if (MenuManager* m = owner.get()) m->ButtonClickSound();
    // Activating the panel runs OnEnable, which fills in the words that were built empty.
    if (eng::Object* p = target.get()) p->SetActive(true);
  });
  menu.panels.push_back(&popUp);
}
