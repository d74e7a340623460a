/*
 * Lays out the class control and its pop-up once and hands the widgets to a ClassPanel.
 * BuildClassPanel makes the card and the panel first, since the three page builders need both,
 * then adds the close button and the control on the home view. The builders place things in
 * coordinates measured from the middle of the card and store what the panel needs later in its
 * fields. Presses come back through listeners that hold a Ref to the panel and call its methods.
 */
#include "menu/ClassPanelView.h"

#include <functional>
#include <string>

#include "menu/ClassPanel.h"
#include "menu/MenuLayout.h"
#include "menu/MenuManager.h"
#include "menu/MenuWidgets.h"
#include "names/Palette.h"
#include "platform/core/Log.h"
#include "platform/i18n/Marks.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using eng::Vec2;
using Ui = eng::UiBuilder;
using Page = ClassPanel::Page;

constexpr Vec2 kCardSize{1580, 900};
// Between the terms of service and Practice, over the bottom bar.
constexpr Vec2 kHomeButtonAt{menu_layout::At(960, 250)};
// With keys 140 apart the outer columns are at -700 and 700, so the keys end at 760, inside the
// card's half width of 790.
constexpr int kPadColumns = 11;
// A finger's 100 pixels and more, 20 apart from the next key.
constexpr float kKeyPitch = 140;
constexpr Vec2 kKeySize{120, 120};
// The middle of the top line of keys; the next two are at -90 and -230. A fourth would be at -370,
// on top of the Next button.
constexpr float kFirstKeyRow = 50;
constexpr float kRowPitch = 50;

// A listener that calls op on the panel, if it is still there.
std::function<void()> On(eng::Ref<ClassPanel> panel, void (ClassPanel::*op)()) {
  return [panel, op] {
    if (ClassPanel* p = panel.get()) (p->*op)();
  };
}

eng::Text& Headline(Ui& ui, eng::Object& page, const std::string& words) {
  return ui.Label("Headline", page, words, 72, palette::Teal, {0, 370}, {1300, 100}, true);
}

eng::Text& Message(Ui& ui, eng::Object& page, float y) {
  eng::Text& message = ui.Label("Message", page, "", 40, palette::Ink, {0, y}, {1400, 110}, false);
  return message;
}

void BuildCodePage(Ui& ui, eng::Object& card, ClassPanel& panel, const MenuArt& art) {
  eng::Ref<ClassPanel> self(&panel);
  eng::Object& page = ui.Stretch("CodePage", card);
  Headline(ui, page, N_("Join a class"));
  panel.codeMessage = &Message(ui, page, 290);
  // The six places of the code, filled as it is typed.
  for (size_t i = 0; i < eng::kClassCodeLength; ++i) {
    // Centres six places on 0, the first at -2.5 * 130 = -325 and the last at 325. The 2.5 is tied
    // to a code of six letters.
    const float x = (static_cast<float>(i) - 2.5f) * 130;
    ui.Card("Slot" + std::to_string(i), page, palette::White, {x, 185}, {110, 120});
    panel.slots.push_back(&ui.Label("Letter" + std::to_string(i), page, "", 72, palette::Ink, {x, 185}, {110, 120}));
  }
  for (size_t i = 0; i < eng::kClassCodeLetters.size(); ++i) {
    const char letter = eng::kClassCodeLetters[i];
    const int column = static_cast<int>(i) % kPadColumns, line = static_cast<int>(i) / kPadColumns;
    const Vec2 at{(static_cast<float>(column) - (kPadColumns - 1) / 2.0f) * kKeyPitch,
                  kFirstKeyRow - static_cast<float>(line) * kKeyPitch};
    eng::Button& key = ui.Pill(std::string("Key") + letter, page, art.tealPlain, art.tealPressed,
                               std::string(1, letter), 56, at, kKeySize);
    // On takes only methods without arguments, so the keys have their own listener. The letter is
    // copied into it, because the loop's variable is gone by the time of a press.
    key.AddListener([self, letter] {
      if (ClassPanel* p = self.get()) p->Type(letter);
    });
  }
  // The last line of letters leaves room at its end for the eraser, which spans the last two keys.
  const float lastLine = kFirstKeyRow - 2 * kKeyPitch;
  // The middle is at 4.5 * 140 = 630, halfway between the columns at 560 and 700; the width of 260
  // covers both and the gap between, from 500 to 760.
  eng::Button& erase = ui.Pill("EraseButton", page, art.grey, nullptr, N_("Delete"), 40,
                               {(kPadColumns - 2) / 2.0f * kKeyPitch, lastLine}, {kKeyPitch + kKeySize.x, 120});
  erase.AddListener(On(self, &ClassPanel::Erase));
  eng::Button& next =
      ui.Pill("NextButton", page, art.orange, art.orangePressed, N_("Next"), 56, {0, -375}, {420, 120});
  next.AddListener(On(self, &ClassPanel::Next));
  panel.nextButton = &next;
  panel.codePage = &page;
}

void BuildNicknamePage(Ui& ui, eng::Object& card, ClassPanel& panel, const MenuArt& art) {
  eng::Ref<ClassPanel> self(&panel);
  eng::Object& page = ui.Stretch("NicknamePage", card);
  Headline(ui, page, N_("Your nickname"));
  panel.nicknameMessage = &Message(ui, page, 260);
  ui.Card("NicknameCard", page, palette::White, {0, 80}, {1000, 170});
  panel.nicknameText = &ui.Label("Nickname", page, "", 80, palette::Ink, {0, 80}, {960, 150}, true);
  eng::Button& another =
      ui.Pill("AnotherButton", page, art.teal, art.tealPressed, N_("Another"), 56, {-260, -170}, {440, 150});
  another.AddListener(On(self, &ClassPanel::AnotherNickname));
  eng::Button& ok = ui.Pill("OkButton", page, art.orange, art.orangePressed, N_("OK"), 64, {260, -170}, {440, 150});
  ok.AddListener(On(self, &ClassPanel::Join));
  panel.okButton = &ok;
  ui.Label("NoRealName", page, N_("No real name needed: a nickname is all your class sees."), 36, palette::Ink,
           {0, -340}, {1400, 70}, false);
  panel.nicknamePage = &page;
}

void BuildBoardPage(Ui& ui, eng::Object& card, ClassPanel& panel, const MenuArt& art) {
  eng::Ref<ClassPanel> self(&panel);
  eng::Object& page = ui.Stretch("BoardPage", card);
  panel.boardTitle = &Headline(ui, page, "");
  panel.boardNickname = &ui.Label("YouPlayAs", page, "", 36, palette::Ink, {0, 290}, {1400, 60}, false);
  panel.boardMessage = &Message(ui, page, 0);
  for (int i = 0; i < ClassPanel::kBoardRows; ++i) {
    // The last row, i = 10, is at -275 and ends at -300, just above the leave button, whose top is
    // at -305. Another row would run into it.
    const float y = 225 - static_cast<float>(i) * kRowPitch;
    eng::Object& row = ui.Box("Row" + std::to_string(i), page, {0, y}, {1100, kRowPitch});
    eng::Image& mark = ui.Card("Mark", row, palette::Sun, {0, 0}, {1120, kRowPitch - 4});
    ClassPanel::BoardRow r;
    r.row = &row;
    r.mark = &mark;
    // The three columns share the row's width of 1100: rank from -540 to -400, nickname from -360
    // to 280, score from 340 to 540.
    r.rank = &ui.Label("Rank", row, "", 36, palette::Ink, {-470, 0}, {140, kRowPitch}, true, eng::TextAlign::Right);
    r.nickname =
        &ui.Label("Nickname", row, "", 36, palette::Ink, {-40, 0}, {640, kRowPitch}, false, eng::TextAlign::Left);
    r.score = &ui.Label("Score", row, "", 36, palette::Ink, {440, 0}, {200, kRowPitch}, true, eng::TextAlign::Right);
    panel.boardRows.push_back(r);
    row.SetActive(false);
  }
  eng::Button& leave = ui.Pill("LeaveButton", page, art.red, nullptr, N_("Leave the class"), 44, {0, -370}, {560, 130});
  leave.AddListener(On(self, &ClassPanel::LeavePressed));
  panel.leaveButton = &leave;
  // The label is taken to be the pill's first child; a pill with no children leaves the Ref empty.
  panel.leaveLabel = leave.object().childCount() > 0 ? leave.object().GetChild(0)->GetComponent<eng::Text>() : nullptr;
  panel.boardPage = &page;
}

}  // namespace

ClassPanel& BuildClassPanel(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art) {
  // PopUp sets this pointer to the card it makes. The page builders get it dereferenced without a
  // test, so PopUp has to come first.
  eng::Object* card = nullptr;
  eng::Object& popUp = PopUp(ui, canvas, "ClassPopUp", kCardSize, art.panel, card);
  // On an object of its own that stays shown, so it starts with the menu while the pop-up is shut.
  ClassPanel& panel = ui.Box("ClassPanel", canvas, {0, 0}, {0, 0}).AddComponent<ClassPanel>();
  panel.menu = &menu;
  panel.popUp = &popUp;
  panel.words = NicknameWords::Load();
  eng::Ref<ClassPanel> self(&panel);
  BuildCodePage(ui, *card, panel, art);
  BuildNicknamePage(ui, *card, panel, art);
  BuildBoardPage(ui, *card, panel, art);
  // The middle is at (720, 380), which leaves 10 between the button and the card's top and right
  // edges.
  eng::Button& close =
      ui.Button("CloseButton", *card, art.close, nullptr, {kCardSize.x / 2 - 70, kCardSize.y / 2 - 70}, {120, 120});
  ui.Label("Label", close.object(), N_("Close"), 36, palette::Ink, {0, 0}, {1, 1}, false).color = palette::Ink.WithAlpha(0);
  close.AddListener(On(self, &ClassPanel::Close));

  // The control on the home view, so it fades with the view as the shop opens.
  eng::Object* home = nullptr;
  // Looks only at the canvas's direct children and stops at the first match, so the home view has
  // to be built before this runs.
  for (int i = 0; i < canvas.childCount() && !home; ++i) {
    if (canvas.GetChild(i)->name() == "HomeView") home = canvas.GetChild(i);
  }
  if (!home) eng::Log::Warning("No home view in the menu: the class control stands on the canvas");
  eng::Button& control = PaperPill(ui, "ClassButton", home ? *home : canvas, art, art.roundTeal, N_("Join a class"),
                                   kHomeButtonAt);
  ui.Label("Glyph", control.object(), "#", 44, palette::White, {-142, 4}, {84, 84}, true);
  control.AddListener(On(self, &ClassPanel::Open));
  panel.homeButton = &control.object();
  // The caption is read from the control's first child, so anything added to the control has to
  // come after it, as the glyph does.
  panel.homeCaption = control.object().GetChild(0)->GetComponent<eng::Text>();
  menu.panels.push_back(&popUp);
  return panel;
}
