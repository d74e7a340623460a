/*
 * Builds a hidden card under the game-service object and controls how it appears and leaves.
 * Activating the notice runs OnEnable, which notes the current scene and plays the entrance;
 * Update then compares scenes and deactivates the notice once they differ. The two buttons also
 * only deactivate it, so the same object can be shown again.
 */
#include "menu/SignInNotice.h"

#include <string>

#include "platform/gfx/Animator.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/GooglePlayServices.h"
#include "names/Palette.h"
#include "platform/i18n/Marks.h"

namespace {

using eng::Vec2;

// Over the menu, under the game service's own screens.
constexpr int kNoticeSortingOrder = 900;
constexpr Vec2 kCardAt{0, 80};  // from the screen's centre
constexpr Vec2 kCardSize{1160, 460};

// Takes the path without folder root and extension: "ui/panel" loads sprites/ui/panel.svg.
eng::SpriteRef Art(const std::string& name) { return eng::Sprite::Load("sprites/" + name + ".svg"); }

}  // namespace

// Runs on each activation, so the scene index is fresh and the entrance replays every time. The
// card is looked up by the name BuildSignInNotice gives it; if that name changes, only the fade is
// left.
void SignInNotice::OnEnable() {
  shownInScene_ = world().activeSceneIndex();
  if (eng::Animator* animator = object().GetComponent<eng::Animator>()) {
    eng::AnimClip entrance{{eng::AnimTrack::Fade(nullptr, 0, 1, 0.2f, eng::Ease::OutQuad)}};
    if (eng::Object* card = object().FindChild("Card")) {
      entrance.tracks.push_back(
          eng::AnimTrack::Scale(card, {0.85f, 0.85f, 1}, {1, 1, 1}, 0.35f, eng::Ease::OutBack));
    }
    animator->Play(entrance);
  }
}

void SignInNotice::Update() {
  // Compares indices only: shown in scene 0, the notice goes when scene 3 becomes active, but
  // reloading scene 0 leaves it up.
  if (world().activeSceneIndex() != shownInScene_) object().SetActive(false);
}

eng::Object& BuildSignInNotice(eng::World& world, GooglePlayServices& services) {
  eng::Object& holder = services.object();
  eng::UiBuilder ui(world);

  // Child 0: the notice, a canvas of its own since the holder is no UI.
  eng::Object& notice = world.CreateObject("SignInNotice", &holder);
  notice.AddComponent<eng::Canvas>().sortingOrder = kNoticeSortingOrder;
  notice.AddComponent<eng::RectTransform>();
  notice.AddComponent<eng::CanvasGroup>();
  notice.AddComponent<eng::Animator>();
  notice.AddComponent<SignInNotice>();
  eng::Image& card = ui.Picture("Card", notice, Art("ui/panel"), kCardAt, kCardSize);
  card.preserveAspect = false;
  card.raycastTarget = true;  // presses on the card stay on it
  eng::Object& c = card.object();
  // Positions count from the card's centre. The icon covers x -530 to -350, and both texts start
  // at 90 - 400 = -310, clear of it.
  ui.Picture("Icon", c, Art("game_service/offline"), {-440, 70}, {180, 180});
  ui.Label("Headline", c, N_("Not signed in"), 64, palette::Wrong, {90, 150}, {800, 90}, true, eng::TextAlign::Left);
  ui.Label("Body", c, N_("The game service could not sign you in. Play on: scores and achievements wait until it can."),
           36, palette::Ink, {90, 30}, {800, 140}, false, eng::TextAlign::TopLeft);

  eng::Ref<GooglePlayServices> owner(&services);
  eng::Ref<eng::Object> self(&notice);
  eng::Button& retry = ui.Pill("RetryButton", c, Art("ui/button_teal"), Art("ui/button_teal_pressed"), N_("Try again"),
                               44, {-200, -150}, {420, 130});
  // Hides the notice before logging in. If the new attempt failed at once and showed the notice
  // again, hiding it afterwards would swallow that second message.
  retry.AddListener([owner, self] {
    if (eng::Object* n = self.get()) n->SetActive(false);
    if (GooglePlayServices* s = owner.get()) s->LogIn();
  });
  eng::Button& ok = ui.Pill("OkButton", c, Art("ui/button_orange"), Art("menu/button_orange_pressed"), "OK", 44,
                            {250, -150}, {300, 130});
  ok.AddListener([self] {
    if (eng::Object* n = self.get()) n->SetActive(false);
  });
  // Deactivated last, with the card complete, so a later SetActive(true) finds everything OnEnable
  // needs.
  notice.SetActive(false);
  return notice;
}
