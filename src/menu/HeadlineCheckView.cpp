/*
 * Lays out the check's pop-up and offer card and hands each widget to the HeadlineCheck component,
 * which fills in the texts and switches the pages later. The labels that change start empty.
 * Buttons reach the component through a Ref, and the offer is fitted over the home view's tip
 * card, so the home view has to be built first.
 */
#include "menu/HeadlineCheckView.h"

#include "menu/HeadlineCheck.h"
#include "menu/MenuManager.h"
#include "menu/MenuWidgets.h"
#include "names/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/i18n/Marks.h"

namespace {

using eng::Vec2;
using Ui = eng::UiBuilder;

// Used for the pop-up and again to place the close button, so the button follows the corner when
// the size changes.
constexpr Vec2 kCardSize{1560, 920};

template <class F>
void OnClick(eng::Button& button, eng::Ref<HeadlineCheck> check, F act) {
  // The listener holds a Ref and not a plain reference, so a press after the component is gone
  // does nothing.
  button.AddListener([check, act] {
    if (HeadlineCheck* c = check.get()) act(*c);
  });
}

// A label without text, for what ShowPost and ShowMissed write later; the caller keeps the
// returned reference in the component.
eng::Text& Line(Ui& ui, const std::string& name, eng::Object& parent, int size, eng::Color color, Vec2 at, Vec2 box,
                bool bold, eng::TextAlign align = eng::TextAlign::Left) {
  return ui.Label(name, parent, "", size, color, at, box, bold, align);
}

// Where the quick tip stands: the offer takes its place while a check is due.
void BuildOffer(Ui& ui, eng::Object& canvas, HeadlineCheck& check, const MenuArt& art) {
  // Both objects are found by name. If either is absent, the function returns before it sets
  // offerCard and tipCard, and ShowOffer then skips them.
  eng::Object* home = canvas.FindChild("HomeView");
  eng::Object* tip = home ? home->FindChild("TipCard") : nullptr;
  const eng::RectTransform* box = tip ? tip->GetComponent<eng::RectTransform>() : nullptr;
  if (!box) return;
  // Position and size are copied from the tip card, so the offer covers the same spot even if the
  // tip is moved in the home view's layout.
  eng::Image& offer = ui.Picture("CheckOffer", *home, art.panel, box->anchoredPosition, box->sizeDelta);
  offer.preserveAspect = false;
  offer.raycastTarget = true;
  ui.Picture("Badge", offer.object(), art.checkBadge, {-250, 122}, {80, 80});
  ui.Label("Headline", offer.object(), N_("Headline check"), 50, palette::Teal, {40, 122}, {500, 90}, true,
           eng::TextAlign::Left);
  check.offerBody = &ui.Label("Body", offer.object(), "", 38, palette::Ink, {0, 10}, {580, 120}, false,
                              eng::TextAlign::TopLeft);
  eng::Ref<HeadlineCheck> owner(&check);
  OnClick(ui.Pill("StartButton", offer.object(), art.orange, art.orangePressed, N_("Start"), 44, {-150, -112}, {270, 120}),
          owner, [](HeadlineCheck& c) { c.Begin(); });
  eng::Button& later =
      ui.Pill("NotNowButton", offer.object(), art.pillPaper, art.pillPaperPressed, N_("Not now"), 40, {150, -112}, {270, 120});
  // Pill makes its own label, so it has to be looked up among the children to give it dark ink on
  // the paper-coloured pill.
  if (eng::Text* t = later.object().GetComponentInChildren<eng::Text>()) t->color = palette::Ink;
  OnClick(later, owner, [](HeadlineCheck& c) { c.PutOff(); });
  check.offerCard = &offer.object();
  check.tipCard = tip;
  // Hidden until the component's Start has decided whether a check is due.
  offer.object().SetActive(false);
}

void BuildPostPage(Ui& ui, eng::Object& card, HeadlineCheck& check, const MenuArt& art) {
  eng::Object& page = ui.Stretch("PostPage", card);
  eng::Image& post = ui.Card("Post", page, palette::White, {0, 70}, {1160, 520});
  post.cornerRadius = 40;
  // Positions below count from the post card's centre. The avatar ends at -505 + 45 = -460 and the
  // source line begins at -130 - 310 = -440, which leaves a gap of 20.
  eng::Object& p = post.object();
  ui.Card("Avatar", p, palette::Teal, {-505, 190}, {90, 90});
  check.source = &Line(ui, "Source", p, 38, palette::Ink, {-130, 205}, {620, 50}, true);
  check.date = &Line(ui, "Date", p, 30, palette::Grey, {-130, 160}, {620, 40}, false);
  check.post = &Line(ui, "Shared", p, 34, palette::Ink, {0, 90}, {1060, 50}, false);
  check.headline = &Line(ui, "Headline", p, 50, palette::Ink, {0, -20}, {1060, 160}, true, eng::TextAlign::TopLeft);
  check.story = &Line(ui, "Story", p, 32, palette::Ink, {0, -185}, {1060, 100}, false, eng::TextAlign::TopLeft);
  ui.Label("Hint", page, N_("No clock. Answer as you would if you saw it today."), 32, palette::Ink, {0, -240},
           {1300, 50}, false);
  eng::Ref<HeadlineCheck> owner(&check);
  eng::Button& real = ui.Pill("RealButton", page, art.teal, art.tealPressed, "Real", 56, {-290, -350}, {460, 150});
  ui.Picture("Tick", real.object(), art.checkBadge, {-150, 0}, {80, 80});
  // The two buttons differ only in the flag: true means the player called the post real, whatever
  // it is.
  OnClick(real, owner, [](HeadlineCheck& c) { c.Answer(true); });
  eng::Button& fake = ui.Pill("FakeButton", page, art.orange, art.orangePressed, "Fake", 56, {290, -350}, {460, 150});
  ui.Picture("Cross", fake.object(), art.close, {-150, 0}, {80, 80});
  OnClick(fake, owner, [](HeadlineCheck& c) { c.Answer(false); });
  check.postPage = &page;
}

// Both result pages start hidden and fill the same card as the post page, so whoever shows one
// page must hide the other two, as ShowPost, ShowLearned and ShowMissed do.
void BuildResultPages(Ui& ui, eng::Object& card, HeadlineCheck& check, const MenuArt& art) {
  eng::Ref<HeadlineCheck> owner(&check);
  eng::Object& learned = ui.Stretch("LearnedPage", card);
  check.learnedWords = &ui.Label("Words", learned, "", 42, palette::Ink, {0, 270}, {1300, 120}, true);
  // ShowLearned reads this height back to find the base line of the bars. It also clears all
  // children of this box, so nothing lasting should be put in it.
  check.chart = &ui.Box("Chart", learned, {0, 0}, {1400, 600});
  OnClick(ui.Pill("MissedButton", learned, art.teal, art.tealPressed, N_("What you missed"), 44, {0, -370}, {560, 130}),
          owner, [](HeadlineCheck& c) { c.ShowMissed(0); });
  learned.SetActive(false);
  check.learnedPage = &learned;

  eng::Object& missed = ui.Stretch("MissedPage", card);
  check.missedTitle = &ui.Label("MissedTitle", missed, "", 44, palette::Teal, {0, 290}, {1380, 70}, true);
  for (int row = 0; row < HeadlineCheck::kMissedPerPage; ++row) {
    // The headlines stand at 195, 70, -55 and -180, each with its reason 45 lower. The last
    // reason, centred at -225, stays clear of the buttons, whose top edge is at -370 + 65 = -305.
    const float y = 195 - static_cast<float>(row) * 125;
    const std::string n = std::to_string(row);
    // One headline and one reason are added per row, so the two lists stay equally long and share
    // an index.
    check.missedHeadlines.push_back(&Line(ui, ("Missed" + n).c_str(), missed, 30, palette::Ink, {0, y}, {1400, 50}, true));
    check.missedWhy.push_back(&Line(ui, ("Why" + n).c_str(), missed, 28, palette::Ink, {0, y - 45}, {1400, 45}, false));
  }
  OnClick(ui.Pill("DoneButton", missed, art.orange, art.orangePressed, "Done", 48, {-170, -370}, {300, 130}), owner,
          [](HeadlineCheck& c) { c.Close(); });
  eng::Button& more = ui.Pill("MoreButton", missed, art.teal, art.tealPressed, "More", 48, {170, -370}, {300, 130});
  OnClick(more, owner, [](HeadlineCheck& c) { c.NextMissedPage(); });
  // ShowMissed hides this button on the last page.
  check.moreButton = &more.object();
  missed.SetActive(false);
  check.missedPage = &missed;
}

}  // namespace

HeadlineCheck& BuildHeadlineCheck(Ui& ui, eng::Object& canvas, MenuManager& menu, const MenuArt& art) {
  eng::Object* card = nullptr;
  // PopUp sets card, the parent of everything built below, so this call has to come first.
  eng::Object& popUp = PopUp(ui, canvas, "HeadlineCheck", kCardSize, art.panel, card);
  // The pop-up starts hidden; its controller lives beside it, shown, so that it starts with the menu.
  HeadlineCheck& check = ui.Box("HeadlineCheckController", canvas, {0, 0}, {0, 0}).AddComponent<HeadlineCheck>();
  check.menu = &menu;
  check.popUp = &popUp;
  check.title = &ui.Label("Title", *card, "", 64, palette::Teal, {0, 385}, {1000, 90}, true);
  check.progress = &ui.Label("Progress", *card, "", 34, palette::Ink, {-560, 385}, {300, 60}, false);
  // 70 in from the top right corner: 780 - 70 = 710 and 460 - 70 = 390.
  eng::Button& close = ui.Button("CloseButton", *card, art.close, nullptr, {kCardSize.x / 2 - 70, kCardSize.y / 2 - 70},
                                 {120, 120});
  OnClick(close, eng::Ref<HeadlineCheck>(&check), [](HeadlineCheck& c) { c.Close(); });
  BuildPostPage(ui, *card, check, art);
  BuildResultPages(ui, *card, check, art);
  // Unlike the pages, the offer goes on the canvas's home view and not in the pop-up's card.
  BuildOffer(ui, canvas, check, art);
  return check;
}
