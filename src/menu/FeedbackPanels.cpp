/*
 * Builds two pop-ups under one holder: the prompt for the feedback form and the panel that erases
 * the player's data. BuildFeedbackPanels puts an AskForFeedback on the holder first, because
 * buttons of both lead to it, the data panel's by way of a DataResetPanel. It then adds the way in
 * from the help panel, which has to be on the canvas already, and lists both pop-ups with the
 * menu. Listeners hold Refs and test them at each press, so a press whose target is gone does no
 * more than click.
 */
#include "menu/FeedbackPanels.h"

#include <functional>
#include <string>

#include "menu/DataResetPanel.h"
#include "menu/MenuManager.h"
#include "menu/MenuWidgets.h"
#include "platform/core/Log.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/AskForFeedback.h"
#include "names/Palette.h"
#include "platform/i18n/Marks.h"

namespace {

using eng::Vec2;
using Ui = eng::UiBuilder;

// Takes a path below sprites without its ending: "ui/close" loads sprites/ui/close.svg.
eng::SpriteRef Art(const std::string& name) { return eng::Sprite::Load("sprites/" + name + ".svg"); }

constexpr Vec2 kPromptSize{1500, 860};
constexpr Vec2 kDataSize{1460, 820};
constexpr Vec2 kWideButton{470, 140};
constexpr float kPairOffset = 250;  // two buttons side by side, 30 apart
// Each panel: its picture on the left, a column of text and controls on the right.
constexpr float kPromptColumnX = 230, kPromptColumnWidth = 940;
// The text runs from 210 - 450 = -240 to 660, clear of the picture, which ends at -290, and of the
// card's edge at 730.
constexpr float kDataColumnX = 210, kDataColumnWidth = 900;

// Plays the menu's click, then does what the control is for.
std::function<void()> Clicked(eng::Ref<MenuManager> menu, std::function<void()> action) {
  // The action runs even if the menu is gone, just without the sound. It is called without a test,
  // and calling an empty std::function throws, so callers have to pass a real one.
  return [menu, action = std::move(action)] {
    if (MenuManager* m = menu.get()) m->ButtonClickSound();
    action();
  };
}

void CloseButton(Ui& ui, eng::Object& card, Vec2 cardSize, eng::Object& popUp, eng::Ref<MenuManager> menu) {
  eng::Button& close =
      ui.Button("CloseButton", card, Art("ui/close"), nullptr, {cardSize.x / 2 - 70, cardSize.y / 2 - 70}, {120, 120});
  // Fully transparent and 1 by 1, so the button carries the word without showing it over its
  // picture.
  ui.Label("Label", close.object(), N_("Close"), 36, palette::Ink.WithAlpha(0), {0, 0}, {1, 1}, false);
  eng::UiBuilder::SinkWhilePressed(close.object());
  eng::Ref<eng::Object> target(&popUp);
  close.AddListener(Clicked(menu, [target] {
    if (eng::Object* p = target.get()) p->SetActive(false);
  }));
}

void BuildPrompt(Ui& ui, eng::Object& holder, AskForFeedback& feedback, eng::Ref<MenuManager> menu) {
  eng::Object* card = nullptr;
  eng::Object& prompt = PopUp(ui, holder, "FeedbackPanel", kPromptSize, Art("ui/panel"), card);
  ui.Picture("Picture", *card, Art("feedback/form"), {-500, 30}, {400, 457});
  ui.Label("Headline", *card, N_("Thanks for playing!"), 72, palette::Teal, {kPromptColumnX, 310},
           {kPromptColumnWidth, 100}, true, eng::TextAlign::Left);
  ui.Label("Body", *card,
           N_("How did it go? Tell us in a short form of a few questions, and help make Newsproof better. Your "
           "answers carry only your player number, nothing that says who you are."),
           40, palette::Ink, {kPromptColumnX, 60}, {kPromptColumnWidth, 320}, false, eng::TextAlign::TopLeft);
  CloseButton(ui, *card, kPromptSize, prompt, menu);

  eng::Ref<AskForFeedback> self(&feedback);
  eng::Button& open = ui.Pill("OpenFormButton", *card, Art("ui/button_orange"), Art("menu/button_orange_pressed"),
                              N_("Give feedback"), 48, {kPromptColumnX - kPairOffset, -300}, kWideButton);
  open.AddListener(Clicked(menu, [self] {
    if (AskForFeedback* f = self.get()) f->OpenBrowser();
  }));
  eng::Button& again = ui.Pill("PlayAgainButton", *card, Art("ui/button_teal"), Art("ui/button_teal_pressed"),
                               N_("Play again"), 48, {kPromptColumnX + kPairOffset, -300}, kWideButton);
  again.AddListener(Clicked(menu, [self] {
    if (AskForFeedback* f = self.get()) f->PlayAgain();
  }));
  // BuildFeedbackPanels reads this back to list the prompt with the menu, so it has to be set
  // before this function returns.
  feedback.feedbackPanel = &prompt;
}

eng::Object& BuildDataPanel(Ui& ui, eng::Object& holder, AskForFeedback& feedback, eng::Ref<MenuManager> menu) {
  eng::Object* card = nullptr;
  eng::Object& panel = PopUp(ui, holder, "DataPanel", kDataSize, Art("ui/panel"), card);
  ui.Picture("Picture", *card, Art("feedback/erase"), {-470, 20}, {360, 417});
  ui.Label("Headline", *card, N_("Your data"), 72, palette::Teal, {kDataColumnX, 290}, {kDataColumnWidth, 100}, true,
           eng::TextAlign::Left);
  eng::Text& body = ui.Label("Body", *card, DataResetPanel::kExplanation, 40, palette::Ink, {kDataColumnX, 50},
                             {kDataColumnWidth, 300}, false, eng::TextAlign::TopLeft);
  CloseButton(ui, *card, kDataSize, panel, menu);

  // The component sits on the pop-up itself, so showing the pop-up runs OnEnable and brings back
  // the first step. Its Refs are empty until the end of this function, which Reset allows for by
  // testing each one.
  DataResetPanel& reset = panel.AddComponent<DataResetPanel>();
  eng::Ref<DataResetPanel> self(&reset);
  // As large as the card and centred on it, so the button inside uses the card's own coordinates
  // and one SetActive shows or hides the whole step. The confirm controls are built the same way.
  eng::Object& erase = ui.Box("EraseControls", *card, {0, 0}, kDataSize);
  eng::Button& ask = ui.Pill("EraseButton", erase, Art("ui/button_red"), Art("menu/button_red_pressed"),
                             N_("Erase my data"), 48, {kDataColumnX, -270}, {540, 140});
  ask.AddListener(Clicked(menu, [self] {
    if (DataResetPanel* p = self.get()) p->AskToConfirm();
  }));
  eng::Object& confirm = ui.Box("ConfirmControls", *card, {0, 0}, kDataSize);
  // The pair is centred on the text column, at 210 - 250 = -40 and at 460. Each is 470 wide, so
  // this one ends at 195 and the other starts at 225.
  eng::Button& yes = ui.Pill("ConfirmEraseButton", confirm, Art("ui/button_red"), Art("menu/button_red_pressed"),
                             N_("Yes, erase it all"), 40, {kDataColumnX - kPairOffset, -270}, kWideButton);
  yes.AddListener(Clicked(menu, [self] {
    if (DataResetPanel* p = self.get()) p->Confirm();
  }));
  eng::Button& keep = ui.Pill("KeepButton", confirm, Art("ui/button_teal"), Art("ui/button_teal_pressed"),
                              N_("Keep my data"), 40, {kDataColumnX + kPairOffset, -270}, kWideButton);
  keep.AddListener(Clicked(menu, [self] {
    if (DataResetPanel* p = self.get()) p->Reset();
  }));
  // Matches the state Reset brings back: the explanation and the first button showing, with
  // confirming_ false.
  confirm.SetActive(false);

  reset.body = &body;
  reset.eraseControls = &erase;
  reset.confirmControls = &confirm;
  reset.feedback = &feedback;
  return panel;
}

// N_("Your data") beside "Terms of service" on the help panel; the help panel gives way to the data panel.
void OpenFromHelpPanel(Ui& ui, eng::Object& canvas, eng::Object& dataPanel, eng::Ref<MenuManager> menu) {
  // Both objects are found by name, so renaming HelpPanel or its Card where they are built costs
  // the player this button, while the rest of the menu still builds.
  eng::Object* help = canvas.FindChild("HelpPanel");
  eng::Object* card = help ? help->FindChild("Card") : nullptr;
  if (!card) {
    eng::Log::Warning("No help panel in the menu: the data panel has no way in");
    return;
  }
  eng::Button& open = ui.Pill("DataButton", *card, Art("ui/button_teal"), Art("ui/button_teal_pressed"), N_("Your data"),
                              40, {280, -290}, {520, 130});
  eng::Ref<eng::Object> from(help), to(&dataPanel);
  open.AddListener(Clicked(menu, [from, to] {
    if (eng::Object* h = from.get()) h->SetActive(false);
    if (eng::Object* d = to.get()) d->SetActive(true);
  }));
}

}  // namespace

void BuildFeedbackPanels(Ui& ui, eng::Object& canvas, MenuManager& menu, const Settings& settings) {
  eng::Object& holder = ui.Stretch("Feedback", canvas);
  AskForFeedback& feedback = holder.AddComponent<AskForFeedback>();
  feedback.globalManager = menu.globalManager;
  feedback.feedbackFormUrl = settings.feedbackFormUrl;
  eng::Ref<MenuManager> owner(&menu);

  BuildPrompt(ui, holder, feedback, owner);
  eng::Object& data = BuildDataPanel(ui, holder, feedback, owner);
  OpenFromHelpPanel(ui, canvas, data, owner);
  if (eng::Object* prompt = feedback.feedbackPanel.get()) menu.panels.push_back(prompt);
  menu.panels.push_back(&data);
}
