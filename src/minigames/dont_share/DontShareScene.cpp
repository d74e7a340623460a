#include "minigames/dont_share/DontShareScene.h"

#include <string>
#include <vector>

#include "minigames/common/PlayerCharacter.h"
#include "minigames/common/SceneKit.h"
#include "minigames/dont_share/DontShare.h"
#include "names/GameNames.h"
#include "names/Palette.h"
#include "platform/app/ContentFile.h"
#include "platform/core/Log.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using eng::Vec2;

constexpr const char* kHeadlinesFile = "headlines.json";
// Shown when the list cannot be read, so the scene still plays.
constexpr const char* kSpareHeadline = "Forward this to 10 friends or your Wi-Fi stops working!";
constexpr float kTimeLimit = 5;

// Layout, in canvas pixels from the centre. The phone is drawn a little smaller than its art so its
// top edge stays clear of the run's clock above it.
constexpr float kPhoneScale = 0.86f;
constexpr Vec2 kPhoneAt{-40, -70};
constexpr Vec2 kPhoneSize{1000, 1040};
// From the phone's and the post's SVGs (pixels from their centres, y up).
constexpr Vec2 kPostInPhone{0, -10};
constexpr Vec2 kPostSize{900, 700};
constexpr Vec2 kHeadlineInPost{-16, 2};
constexpr Vec2 kHeadlineSize{740, 344};
constexpr Vec2 kShareInPost{266, -280};
constexpr Vec2 kShareSize{300, 120};
constexpr Vec2 kShareLabelInButton{45, 0};
constexpr Vec2 kShareLabelSize{170, 80};
constexpr int kHeadlineFontSize = 64;
constexpr int kShareFontSize = 48;

constexpr eng::Vec3 kPlayerAt{7.0f, -2.75f, 0};

// The share control: it sinks while pressed and reports the first press only.
eng::Button& BuildShareButton(SceneKit& kit, eng::Object& post, DontShare& game) {
  eng::Object& o = kit.Box("ShareButton", post, kShareInPost, kShareSize);
  o.AddComponent<eng::Image>().sprite = eng::Sprite::Load("sprites/dont_share/share_button.svg");
  auto& button = o.AddComponent<eng::Button>();
  button.pressedSprite = eng::Sprite::Load("sprites/dont_share/share_button_pressed.svg");
  button.interactable = false;  // until Init
  kit.Label("Label", o, "Share", kShareFontSize, palette::White, kShareLabelInButton, kShareLabelSize);

  button.AddListener([self = eng::Ref<eng::Button>(&button), game = eng::Ref<DontShare>(&game)] {
    eng::Button* b = self.get();
    DontShare* g = game.get();
    if (!b || !g || !b->interactable) return;
    g->Fail();
  });
  auto& press = o.AddComponent<eng::PointerDownTrigger>();
  eng::Ref<eng::Object> self(&o);
  press.onPointerDown.push_back([self, button = eng::Ref<eng::Button>(&button)] {
    if (self && button && button->interactable) self->localScale = {0.94f, 0.94f, 1};
  });
  press.onPointerUp.push_back([self] {
    if (self) self->localScale = {1, 1, 1};
  });
  return button;
}

}  // namespace

void BuildDontShareScene(eng::World& world) {
  SceneKit kit(world);
  kit.Scenery("sprites/bg/dont_share.svg");
  PlayerCharacter::Build(kit, kPlayerAt, 1, 10);

  auto& game = kit.Controller<DontShare>("Don't share", kTimeLimit);
  game.headlines = eng::content::ReadTextList(kHeadlinesFile, {kSpareHeadline});

  eng::Canvas& canvas = kit.Canvas("DontShareCanvas");
  game.canvas = &canvas;
  eng::Image& phone = kit.Picture("Phone", canvas.object(), "sprites/dont_share/phone.svg", kPhoneAt, kPhoneSize);
  phone.object().localScale = {kPhoneScale, kPhoneScale, 1};
  eng::Image& post =
      kit.Picture("Post", phone.object(), "sprites/dont_share/post_headline.svg", kPostInPhone, kPostSize);
  eng::Text& headline = kit.Label("Headline", post.object(), "", kHeadlineFontSize, palette::Ink, kHeadlineInPost,
                                  kHeadlineSize);
  game.headline = &headline;
  game.controls.emplace_back(&BuildShareButton(kit, post.object(), game));
}
