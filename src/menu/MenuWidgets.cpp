/*
 * Assembles the shared pieces of the menu's views on top of UiBuilder and hands back references,
 * so that the caller can add listeners or place more children. Views get an animator with a clip
 * for showing and one for hiding, while a pop-up is an inactive object whose entrance plays when
 * it is activated. The close button only deactivates that object, so a pop-up can be shown again
 * as often as needed.
 */
#include "menu/MenuWidgets.h"

#include <vector>

#include "menu/MenuLayout.h"
#include "menu/MenuManager.h"
#include "menu/MenuNames.h"
#include "menu/PanelPopIn.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "names/Palette.h"

namespace {

using eng::Vec2;
using Ui = eng::UiBuilder;
using menu_layout::kFadeSeconds;

constexpr Vec2 kPaperPillSize{400, 120};

}  // namespace

eng::Button& PaperPill(Ui& ui, const std::string& name, eng::Object& parent, const MenuArt& art, eng::SpriteRef icon,
                       const std::string& caption, Vec2 position) {
  eng::Button& button = ui.Button(name, parent, art.pillPaper, art.pillPaperPressed, position, kPaperPillSize);
  ui.Label("Caption", button.object(), caption, 36, palette::Ink, {38, 2}, {290, 80}, true);
  ui.Picture("Icon", button.object(), std::move(icon), {-142, 2}, {84, 84});
  return button;
}

eng::AnimClip Clip(std::initializer_list<eng::AnimTrack> tracks) {
  return eng::AnimClip{std::vector<eng::AnimTrack>(tracks)};
}

// The null target in a track stands for the view itself, while alsoFade is named outright and gets
// a fade but no move. With slideFrom -200 the view travels from y -200 to 0 when shown and back to
// -200 when hidden.
eng::Animator& ViewAnimator(eng::Object& view, float slideFrom, eng::Object* alsoFade) {
  eng::Animator& animator = view.AddComponent<eng::Animator>();
  eng::AnimClip show = Clip({eng::AnimTrack::Fade(nullptr, 0, 1, kFadeSeconds, eng::Ease::OutQuad),
                             eng::AnimTrack::Move(nullptr, {0, slideFrom}, {0, 0}, 0.4f, eng::Ease::OutBack)});
  eng::AnimClip hide = Clip({eng::AnimTrack::Fade(nullptr, 1, 0, 0.25f, eng::Ease::OutQuad),
                             eng::AnimTrack::Move(nullptr, {0, 0}, {0, slideFrom}, 0.25f, eng::Ease::InQuad)});
  // The extra tracks must be added before the clips are moved into the animator below.
  if (alsoFade) {
    show.tracks.push_back(eng::AnimTrack::Fade(alsoFade, 0, 1, kFadeSeconds, eng::Ease::OutQuad));
    hide.tracks.push_back(eng::AnimTrack::Fade(alsoFade, 1, 0, 0.25f, eng::Ease::OutQuad));
  }
  animator.OnTrigger(menu_names::kShow, std::move(show));
  animator.OnTrigger(menu_names::kHide, std::move(hide));
  return animator;
}

eng::Object& Layer(Ui& ui, eng::Object& canvas, const std::string& name, float alpha) {
  eng::Object& layer = ui.Stretch(name, canvas);
  layer.AddComponent<eng::CanvasGroup>().alpha = alpha;
  return layer;
}

eng::Object& PopUp(Ui& ui, eng::Object& parent, const std::string& name, Vec2 cardSize, eng::SpriteRef paper,
                   eng::Object*& card) {
  eng::Object& popUp = ui.Stretch(name, parent);
  popUp.AddComponent<eng::CanvasGroup>();
  popUp.AddComponent<eng::Animator>();
  eng::Image& backdrop = popUp.AddComponent<eng::Image>();
  backdrop.color = palette::Ink.WithAlpha(0.6f);
  eng::Image& sheet = ui.Picture("Card", popUp, std::move(paper), {0, 0}, cardSize);
  // The paper is stretched to cardSize whatever the proportions of its picture.
  sheet.preserveAspect = false;
  sheet.raycastTarget = true;
  card = &sheet.object();
  popUp.AddComponent<PanelPopIn>().card = card;
  // Hidden last, with the card already known to PanelPopIn, so the first activation finds
  // everything it animates.
  popUp.SetActive(false);
  return popUp;
}

eng::Button& CloseButton(Ui& ui, eng::Object& card, Vec2 cardSize, eng::Object& popUp, const MenuArt& art,
                         eng::Ref<MenuManager> owner) {
  // Positions count from the card's middle, so a card of 1580 by 900 has its cross at (720, 380),
  // 70 in from both edges.
  eng::Button& close =
      ui.Button("CloseButton", card, art.close, nullptr, {cardSize.x / 2 - 70, cardSize.y / 2 - 70}, {120, 120});
  // The word is fully transparent, so only the cross is seen.
  ui.Label("Label", close.object(), "Close", 36, palette::Ink, {0, 0}, {1, 1}, false).color = palette::Ink.WithAlpha(0);
  eng::Ref<eng::Object> target(&popUp);
  // Menu and pop-up are looked up again at the click, and either one may be gone by then without
  // stopping the other's part.
  close.AddListener([owner, target] {
    if (MenuManager* m = owner.get()) m->ButtonClickSound();
    if (eng::Object* p = target.get()) p->SetActive(false);
  });
  return close;
}
