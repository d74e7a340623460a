/*
 * Turns a press on a greyed button into a timed bubble whose wording is worked out from the ad
 * wrapper's state at that moment.
 */
#include "menu/AdButtonHint.h"

#include "menu/MenuManager.h"
#include "names/GameNames.h"
#include "platform/gfx/Animator.h"
#include "platform/ui/Text.h"
#include "services/AdsInit.h"

std::string AdButtonHint::Reason() const {
  const AdsInit* ads = world().FindComponent<AdsInit>(names::kAdsServicePath);
  // A start error counts only while the wrapper is not ready.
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
  // Drops the hide timer of an earlier press: a second press at 2 s keeps the bubble until 5 s
  // instead of losing it at 3 s.
  CancelInvoke();
  eng::Ref<eng::Object> shown(b);
  Invoke(
      [shown] {
        if (eng::Object* o = shown.get()) o->SetActive(false);
      },
      kSeconds);
}
