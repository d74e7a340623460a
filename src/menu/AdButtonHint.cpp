/*
 * Picks a sentence for a rewarded-ad button that cannot be pressed and shows it in a speech bubble
 * for a few seconds. ExplainRewardedAdButtons builds the pieces once: a hint component, an
 * invisible press catcher beside each usable button, and one hidden bubble shared by them. A press
 * on a catcher runs Explain, which asks the ad wrapper for its state, writes the text, plays the
 * entrance and schedules the hiding.
 */
#include "menu/AdButtonHint.h"

#include "menu/MenuArt.h"
#include "menu/MenuManager.h"
#include "names/GameNames.h"
#include "platform/gfx/Animator.h"
#include "platform/gfx/CanvasGroup.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "services/AdsInit.h"
#include "names/Palette.h"

// A missing ad service and a failed start both give kNoAds. A start error counts only while the
// wrapper is not ready; once it is ready, the error no longer matters.
std::string AdButtonHint::Reason() const {
  const AdsInit* ads = world().FindComponent<AdsInit>(names::kAdsServicePath);
  if (!ads || (!ads->IsReady() && !ads->startError().empty())) return kNoAds;
  return ads->IsReady() ? kNextOnItsWay : kLoading;
}

void AdButtonHint::Explain() {
  const AdsInit* ads = world().FindComponent<AdsInit>(names::kAdsServicePath);
  if (ads && !ads->IsReady()) {
    if (MenuManager* menu = world().FindComponent<MenuManager>(names::kMainMenuCanvasPath)) menu->TriggerRewardedAd();
  }
  if (eng::Text* label = text.get()) label->SetText(Reason());
  eng::Object* b = bubble.get();
  if (!b) return;
  b->SetActive(true);
  if (eng::Animator* animator = b->GetComponent<eng::Animator>()) {
    animator->Play(eng::AnimClip{{eng::AnimTrack::Fade(nullptr, 0, 1, 0.15f, eng::Ease::OutQuad),
                                  eng::AnimTrack::Scale(nullptr, {0.8f, 0.8f, 1}, {1, 1, 1}, 0.3f, eng::Ease::OutBack)}});
  }
  // Drops the hiding left by an earlier press, so the time starts afresh: presses at 0 s and 2 s
  // hide the bubble at 5 s, not at 3 s.
  CancelInvoke();
  eng::Ref<eng::Object> shown(b);
  Invoke(
      [shown] {
        if (eng::Object* o = shown.get()) o->SetActive(false);
      },
      kSeconds);
}

void ExplainRewardedAdButtons(eng::UiBuilder& ui, eng::Object& canvas, MenuManager& menu) {
  eng::Object& holder = ui.Stretch("AdHint", canvas);
  AdButtonHint& hint = holder.AddComponent<AdButtonHint>();
  eng::Ref<AdButtonHint> explain(&hint);

  for (const auto& button : menu.rewardedAdBtns) {
    eng::Button* b = button.get();
    const eng::RectTransform* box = b ? b->object().GetComponent<eng::RectTransform>() : nullptr;
    eng::Object* parent = b ? b->object().parent() : nullptr;
    // An empty reference, or a button with no rectangle or parent, gets no catcher, as there is
    // nothing to copy the place from.
    if (!box || !parent) continue;
    // Drawn (and hit-tested) just under the button: the button takes the press while it is
    // interactable, the catcher once it is greyed.
    eng::Object& catcher = ui.world().CreateObject("WhyNoAdvert", parent);
    catcher.AddComponent<eng::RectTransform>().Set(box->anchorMin, box->anchorMax, box->pivot, box->anchoredPosition,
                                                   box->sizeDelta);
    eng::Image& area = catcher.AddComponent<eng::Image>();
    area.color = palette::White.WithAlpha(0);
    catcher.AddComponent<eng::PointerDownTrigger>().onPointerDown.push_back([explain] {
      if (AdButtonHint* h = explain.get()) h->Explain();
    });
    catcher.SetSiblingIndex(b->object().GetSiblingIndex());
  }

  // The bubble points down at the "Free coins" buttons (both sit at the bottom right).
  constexpr eng::Vec2 kBubbleAt{1700 - eng::kDesignWidth / 2.0f, 165 - eng::kDesignHeight / 2.0f};  // the tail's tip
  eng::Image& bubble = ui.Picture("Bubble", holder, MenuSprite("menu/hint_bubble"), kBubbleAt, {600, 190});
  bubble.preserveAspect = false;
  bubble.object().AddComponent<eng::CanvasGroup>();
  bubble.object().AddComponent<eng::Animator>();
  // The pivot is the tail's tip, 0.83 * 600 = 498 units from the left on the lower edge. The
  // bubble therefore stands on kBubbleAt and grows out of the tail when Explain scales it.
  bubble.object().GetComponent<eng::RectTransform>()->pivot = {0.83f, 0};
  eng::Text& text = ui.Label("Text", bubble.object(), "", 36, palette::Ink, {0, 20}, {540, 120}, true);
  bubble.object().SetActive(false);
  hint.bubble = &bubble.object();
  hint.text = &text;
}
